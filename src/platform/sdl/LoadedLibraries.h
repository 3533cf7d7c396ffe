#pragma once
// SDL_mixer, SDL_image and SDL_ttf, opened when first needed (SDL_LoadObject) instead of by the dynamic
// loader at exec: with the libraries they pull in (MIDI, tracker, FLAC, Vorbis, TIFF, WebP ...)
// (and the text shaping and glyph libraries SDL_ttf brings) they are about half of the game's
// shared libraries, and loading and relocating those is time
// before the first frame. Each table is loaded once, on any thread; nullptr when the library is
// missing.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace glorvin {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_GroupChannels) GroupChannels;
  decltype(&Mix_GroupAvailable) GroupAvailable;
  decltype(&Mix_GroupOldest) GroupOldest;
  decltype(&Mix_HaltGroup) HaltGroup;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;

  static const MixerLibrary* Get();
};

struct ImageLibrary {
  int (*SavePNG)(SDL_Surface* surface, const char* file);

  static const ImageLibrary* Get();
};

struct TtfLibrary {
  decltype(&TTF_Init) Init;
  decltype(&TTF_Quit) Quit;
  decltype(&TTF_OpenFontRW) OpenFontRW;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_SetFontOutline) SetFontOutline;
  decltype(&TTF_SizeUTF8) SizeUTF8;
  decltype(&TTF_FontLineSkip) FontLineSkip;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
  decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;

  static const TtfLibrary* Get();
};

}  // namespace glorvin
