#include "core/ColorConfig.h"

#include "core/Util.h"

namespace glorvin {

const Color ColorConfig::white = Util::HexToColor("ffffffff");
const Color ColorConfig::black = Util::HexToColor("000000ff");
const Color ColorConfig::gray = Util::HexToColor("9D9D9Dff");
const Color ColorConfig::lettoGray = Util::HexToColor("f7edf9ff");
const Color ColorConfig::lettoBlue = Util::HexToColor("55aaffff");
const Color ColorConfig::lettoRed = Util::HexToColor("fe5161ff");
const Color ColorConfig::lettoBigBlue = Util::HexToColor("0080D5ff");
const Color ColorConfig::lettoBigRed = Util::HexToColor("D82A39ff");
const std::array<Color, 10> ColorConfig::cardColors = {Util::HexToColor("d1e6a6FF"), Util::HexToColor("94d2b9ff"),
                                                       Util::HexToColor("fed981ff"), Util::HexToColor("ffda77ff"),
                                                       Util::HexToColor("e9b6b3ff"), Util::HexToColor("c8d787ff"),
                                                       Util::HexToColor("fed981ff"), Util::HexToColor("a9cb69ff"),
                                                       Util::HexToColor("e6d56bff"), Util::HexToColor("e59db8ff")};

}  // namespace glorvin
