/*
 * Tries one input against a single list of record types, first as it stands and then, when it is
 * Base64 that decrypts, as the opened text. DecodePlain holds that list for both passes, so a type
 * added there is covered in both; no state is kept between calls.
 */
#include "ReplyDecoders.h"

#include <string>
#include <vector>

#include "wire/AccountRecords.h"
#include "wire/Crypto.h"
#include "wire/GameServerResponse.h"
#include "wire/GameStrategies.h"
#include "wire/LettoRecords.h"
#include "wire/ReplyDecoder.h"
#include "wire/StrategyDocument.h"
#include "wire/StrategyGateway.h"
#include "wire/WithdrawRecords.h"

namespace glorvin::fuzz {
namespace {

template <class... Records>
int DecodeAs(std::string_view text) {
  // The fold adds with +, which does not short-circuit, so each type is tried even after another
  // has taken the text.
  return (static_cast<int>(static_cast<bool>(DecodeReply<Records>(text))) + ...);
}

int DecodePlain(std::string_view text) {
  return DecodeAs<
      // The account server's replies, and the texts inside the lotto's.
      LoginResponse, AccountResponse, AssetResponseModel, NowModel, WithdrawLimitResponseModel,
      WithdrawHistoryResponseModel, WithdrawResponseModel, LettoResponseModel, LettoHistoryResponseModel,
      std::vector<AssetsData>, LettoProgress,
      // The game server's.
      GameServerResponse, BaseResponse,
      // The strategy gateway's, its document, and the strategies inside the document's texts.
      BaseStrategy, StrategyListData, std::vector<StrategyItem>, ScratchStrategy, TurntableStrategy, SlotStrategy,
      BoxStrategy, NativeStrategy, UpdateStrategy>(text);
}

}  // namespace

int DecodeEveryReply(std::string_view bytes) {
  int decoded = DecodePlain(bytes);
  if (std::optional<std::string> cipher = Base64Decode(bytes)) {
    // Input that fails to decode or decrypt just adds nothing to the count.
    if (Result<std::string> plain = Aes128CbcDecrypt(*cipher, FUZZ_KEY, FUZZ_IV)) decoded += DecodePlain(*plain);
  }
  return decoded;
}

}  // namespace glorvin::fuzz
