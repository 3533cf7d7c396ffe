#include "net/BuiltInStrategies.h"

#include <cassert>

#include "wire/Record.h"

namespace glorvin {

namespace {

struct BuiltInDocument {
  ScratchStrategy scratch;
  TurntableStrategy turntable;
  SlotStrategy slot;
  BoxStrategy box;
  GLORVIN_RECORD(BuiltInDocument, GV_FIELD(scratch), GV_FIELD(turntable), GV_FIELD(slot), GV_FIELD(box))
};

// Parsed once: the document is part of the program and never changes while it runs.
const BuiltInDocument& Document() {
  static const BuiltInDocument document = [] {
    Result<BuiltInDocument> parsed = ParseRecord<BuiltInDocument>(BuiltInStrategies::DocumentText());
    assert(parsed && "assets/strategy/builtin.json does not read as the built-in strategies");
    BuiltInDocument read = parsed ? std::move(*parsed) : BuiltInDocument{};
    for (MotivatedConfig* config : {&read.scratch.motivatedConfig, &read.turntable.motivatedConfig,
                                    &read.slot.motivatedConfig, &read.box.motivatedConfig}) {
      config->version = BuiltInStrategies::VERSION;
    }
    return read;
  }();
  return document;
}

}  // namespace

ScratchStrategy BuiltInStrategies::Scratch() { return Document().scratch; }
TurntableStrategy BuiltInStrategies::Turntable() { return Document().turntable; }
SlotStrategy BuiltInStrategies::Slot() { return Document().slot; }
BoxStrategy BuiltInStrategies::Box() { return Document().box; }

}  // namespace glorvin
