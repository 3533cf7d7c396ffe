#include "sdk/EventConfig.h"

#include "base/Log.h"
#include "base/Runtime.h"
#include "net/StrategyVersions.h"
#include "wire/Json.h"

namespace glorvin {

namespace {

// Event name -> event number, then event number -> game index for the events of one game
// (0 scratch cards, 1 wheel, 2 treasure box, 3 slot machine). "Check_Window_Show" is named twice;
// as with any JSON object read here, the later value counts.
constexpr const char* EVENT_TABLE = R"json(
{
"":"","Withdraw_Click_ca":"10001","Withdraw_Click_nu":"10002","Menu_click":"10003",
"Check_Window_Show":"10004","Daily_rewards":"10005","Daily_rewards_claim":"10006",
"Daily_rewards_X":"10007","Cashout":"10008","Cashout_location_NTU":"10009","Cashout_his":"10010",
"Redeem_coins":"10011","Redeem_his":"10012","Settings":"10013","Settings_music":"10014",
"Settings_sounds":"10015","Settings_Term":"10016","Settings_pp":"10017","Settings_contact":"10018",
"Play_card":"10019","Unlock_video":"10020","Unlock_video_Suc":"10021","Unlock_video_First":"10022",
"Unlock_video_First_Suc":"10023","extracard_video":"10024","extracard_video_Suc":"10025",
"Coupon_Card":"10026","Double_Coupon_Click":"10027","Double_Coupon_Suc":"10028","Cash_Card":"10029",
"Unlock_video_Guide":"10030","spin_click":"10031","spin_wheel":"10032","spin_wheel_suc":"10033",
"spin_wheel_unlock":"10034","spin_wheel_adfail":"10035","spin_wheel_lock":"10036","check_click":"10037",
"Check_Window_Show":"10038","Check_Window_Claim":"10039","Check_Window_X":"10040","box_click":"10041",
"box_open":"10042","box_settlement":"10043","Slot_Click":"10044","Slot_Play_Free":"10045",
"Slot_Play_Click":"10046","Slot_Play_Click_Gray":"10047","Slot_Play_Suc":"10048",
"Slot_Play_Suc_Guide":"10049","Slot_Couponuse_Click_Suc":"10050","Slot_Couponuse_Click_Gray":"10051",
"Slot_Couponuse_Click_CD":"10052","Slot_Coins_Suc":"10097","Guide_Spin_click_OK":"10053",
"Guide_Spin_Click_X":"10054","Guide_Slot_click_OK":"10055","Guide_Slot_Spin_Click_X":"10056",
"Guide_Scratch_click_OK":"10057","Guide_Scratch_Spin_Click_X":"10058","Guide_Comment_Show":"10059",
"Guide_Comment_5":"10060","Guide_Comment_4":"10061","Guide_Comment_3":"10062","Guide_Comment_2":"10063",
"Guide_Comment_1":"10064","Guide_Comment_X":"10065","First_Card_suc":"10066","First_Card":"10067",
"Play_now":"10068","Trans_time_200":"10069","Trans_time_500":"10070","Trans_time_1000":"10071",
"Trans_time_1000+":"10072","Login_error":"10073","Open":"10074","Life_time":"10075","Exit_play":"10076",
"Exit_X":"10077","Push_User":"10098","Lotto_click":"10078","Lotto_playnow":"10079","Lotto_help":"10080",
"Lotto_qpick":"10081","Lotto_continue":"10082","Lotto_lookfine":"10083","Lotto_more":"10084",
"Lotto_more_suc":"10085","Lotto_past":"10086","Lotto_playagin_loser":"10087","Lotto_win":"10094",
"Lotto_loss":"10095","Lotto_playagin_winer":"10088","Play_card_unlock_first":"10089",
"Video_fail":"10090","Play_card_unlock_fail":"10091","Exception":"10092","Playcard_refresh":"10096",
"Manu_Invite_Click":"10100","Main_Invite_Click":"10101","Copy_Code":"10102","Copy_Link":"10103",
"Be_Invited_Click":"10104","Input_Invite_Click":"10105","Close_Be_Invited_Click":"10106",
"Whatsapp_Invite_Click":"10107","Messenger_Invite_Click":"10108","Close_Invite_Click":"10111",
"ShowWindow_Invite":"10112","Input_ShowWindow_Invite":"10113","Close_Input_ShowWindow_Invite":"10114",
"Message_click":"10115","Game_Code_1":"10116","Game_Code_2":"10117","Activity_Claim_Link":"10118",
"Update_Show_Push_Normal":"10119","Update_Show_Push_Force":"10120","Update_Close_Push_Normal":"10121",
"Update_Close_Push_Force":"10122","Updated_Normal":"10123","Updated_Force":"10124",
"show_cpactive":"404","Main_Activity_Click":"10125","Activity_Close":"10126","Rule_Open_Click":"10127",
"Rule_Close_Click":"10128","Tapjoy_Click":"10129","10019":"0","10020":"0","10021":"0","10022":"0",
"10023":"0","10024":"0","10025":"0","10026":"0","10027":"0","10028":"0","10029":"0","10030":"0",
"10031":"1","10032":"1","10033":"1","10034":"1","10035":"1","10036":"1","10041":"2","10042":"2",
"10043":"2","10044":"3","10045":"3","10046":"3","10047":"3","10048":"3","10049":"3","10050":"3",
"10051":"3","10052":"3"
})json";

}  // namespace

EventConfig::EventConfig(Runtime& runtime) : log_(runtime.Get<Log>()), versions_(runtime.Get<StrategyVersions>()) {
  Init();
}

EventConfig& EventConfig::Instance() { return Runtime::Current().Get<EventConfig>(); }

void EventConfig::Init() {
  eventDict.clear();
  const std::optional<Json> table = ParseJson(EVENT_TABLE);
  if (!table || !table->is_object()) {
    log_.Error("EventConfig: the event table is not a JSON object");
    return;
  }
  for (auto it = table->begin(); it != table->end(); ++it) {
    if (it.value().is_string()) eventDict[it.key()] = it.value().get<std::string>();
  }
}

const std::string* EventConfig::Find(const std::string& key) const {
  const auto found = eventDict.find(key);
  return found == eventDict.end() ? nullptr : &found->second;
}

std::array<std::string, 4>& EventConfig::versionList() { return versions_.versionList; }

}  // namespace glorvin
