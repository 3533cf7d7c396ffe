#pragma once
// The base of every request record: `random`, the wall-clock milliseconds at which the record
// was built. It is a property, so query texts write it after the derived record's members.

#include <string>

#include "wire/Record.h"

namespace glorvin {

struct BaseRequestModel {
  std::string random;
  GLORVIN_RECORD(BaseRequestModel, GV_PROPERTY(random))
};

}  // namespace glorvin
