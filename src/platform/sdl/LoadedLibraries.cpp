#include "platform/sdl/LoadedLibraries.h"

#include <initializer_list>
#include <utility>

namespace glorvin {

namespace {

// Fills every slot from `file`; false (and the library closed) when a function is missing.
bool Load(const char* file, std::initializer_list<std::pair<void**, const char*>> functions) {
  void* library = SDL_LoadObject(file);
  if (!library) return false;
  for (const auto& [slot, name] : functions) {
    *slot = SDL_LoadFunction(library, name);
    if (!*slot) {
      SDL_UnloadObject(library);
      return false;
    }
  }
  // Kept open for the rest of the run: its functions stay in use until the end.
  return true;
}

template <class F>
void** Slot(F& f) {
  return reinterpret_cast<void**>(&f);
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
  static const MixerLibrary* const loaded = [] {
    static MixerLibrary m{};
    const bool ok = Load("libSDL2_mixer-2.0.so.0", {{Slot(m.OpenAudio), "Mix_OpenAudio"},
                                                    {Slot(m.CloseAudio), "Mix_CloseAudio"},
                                                    {Slot(m.AllocateChannels), "Mix_AllocateChannels"},
                                                    {Slot(m.GroupChannels), "Mix_GroupChannels"},
                                                    {Slot(m.GroupAvailable), "Mix_GroupAvailable"},
                                                    {Slot(m.GroupOldest), "Mix_GroupOldest"},
                                                    {Slot(m.HaltGroup), "Mix_HaltGroup"},
                                                    {Slot(m.HaltChannel), "Mix_HaltChannel"},
                                                    {Slot(m.LoadWAV_RW), "Mix_LoadWAV_RW"},
                                                    {Slot(m.FreeChunk), "Mix_FreeChunk"},
                                                    {Slot(m.PlayChannelTimed), "Mix_PlayChannelTimed"},
                                                    {Slot(m.Playing), "Mix_Playing"},
                                                    {Slot(m.Volume), "Mix_Volume"}});
    return ok ? &m : nullptr;
  }();
  return loaded;
}

const ImageLibrary* ImageLibrary::Get() {
  static const ImageLibrary* const loaded = [] {
    static ImageLibrary m{};
    return Load("libSDL2_image-2.0.so.0", {{Slot(m.SavePNG), "IMG_SavePNG"}}) ? &m : nullptr;
  }();
  return loaded;
}

const TtfLibrary* TtfLibrary::Get() {
  static const TtfLibrary* const loaded = [] {
    static TtfLibrary m{};
    const bool ok = Load("libSDL2_ttf-2.0.so.0", {{Slot(m.Init), "TTF_Init"},
                                                  {Slot(m.Quit), "TTF_Quit"},
                                                  {Slot(m.OpenFontRW), "TTF_OpenFontRW"},
                                                  {Slot(m.CloseFont), "TTF_CloseFont"},
                                                  {Slot(m.SetFontOutline), "TTF_SetFontOutline"},
                                                  {Slot(m.SizeUTF8), "TTF_SizeUTF8"},
                                                  {Slot(m.FontLineSkip), "TTF_FontLineSkip"},
                                                  {Slot(m.RenderUTF8_Blended), "TTF_RenderUTF8_Blended"},
                                                  {Slot(m.GlyphIsProvided32), "TTF_GlyphIsProvided32"}});
    return ok ? &m : nullptr;
  }();
  return loaded;
}

}  // namespace glorvin
