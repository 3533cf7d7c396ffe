/*
 * Collects the method names that can be passed to CallSdk, CallSdkBool and CallSdkInt in
 * Controller. Those take the method as a plain string, so a misspelled literal would compile;
 * using the constants leaves one place to keep right. The names travel towards the SDK only. Its
 * answers come back under other names, listed in the table in Controller.cpp, which start with a
 * capital letter where these start with a small one.
 */
#pragma once
// The names of the native SDK's static entry points, exactly as the SDK spells them.

namespace glorvin::native_method {

// inline gives the whole program one definition although many sources may include the header. The
// constants are pointers to characters: passing one to CallSdk builds a std::string, but comparing
// two with == compares addresses and not text.
inline constexpr const char* INIT_SDK = "initSdk";
inline constexpr const char* SHOW_TOAST = "showToast";

inline constexpr const char* SHOW_REWARDED_VIDEO_AD = "showRewardedVideoAd";
inline constexpr const char* HAS_REWARDED_VIDEO = "hasRewardedVideo";
inline constexpr const char* SHOW_INTERSTITIAL_AD = "showInterstitialAd";
inline constexpr const char* SHOW_RECTANGLE_NATIVE = "showRectangleNative";
inline constexpr const char* DISMISS_RECTANGLE_NATIVE = "dismissRectangleNative";
inline constexpr const char* PRELOAD_NATIVE_AD = "preloadNativeAd";
inline constexpr const char* SHOW_RECTANGLE_BANNER = "showRectangleBanner";
inline constexpr const char* DISMISS_RECTANGLE_BANNER = "dismissRectangleBanner";
inline constexpr const char* PRELOAD = "preload";
inline constexpr const char* PRELOAD_INS = "preloadIns";
inline constexpr const char* PRELOAD_REWARD = "preloadReward";
inline constexpr const char* PRELOAD_BANNER = "preloadBanner";
inline constexpr const char* AUTO_PRELOAD_VIDEO = "autoPreloadVideo";
inline constexpr const char* AUTO_PRELOAD_INS = "autoPreloadIns";
inline constexpr const char* GET_REWARDED_COUNT = "getRewardedCount";
inline constexpr const char* GET_INTERSTITIAL_COUNT = "getInterstitialCount";
inline constexpr const char* GET_NATIVE_COUNT = "getNativeCount";
inline constexpr const char* GET_BANNER_COUNT = "getBannerCount";
// The names ending in BySource are entry points of their own beside the plain counts, not variants
// chosen by an argument.
inline constexpr const char* GET_REWARDED_COUNT_BY_SOURCE = "getRewardedCountBySource";
inline constexpr const char* GET_INTERSTITIAL_COUNT_BY_SOURCE = "getInterstitialCountBySource";
inline constexpr const char* GET_NATIVE_COUNT_BY_SOURCE = "getNativeCountBySource";
inline constexpr const char* GET_BANNER_COUNT_BY_SOURCE = "getBannerCountBySource";
// The value ends in a capital "ID"; tidying its spelling would make it a different name.
inline constexpr const char* SET_OFFER_WALL_USER_ID = "setOfferWallUserID";
inline constexpr const char* SHOW_OFFER_WALL = "showOfferWall";

inline constexpr const char* TRACK_EVENT = "trackEvent";

inline constexpr const char* IS_M_USER = "isMUser";
inline constexpr const char* SET_LOGIN_LISTENER = "setLoginListener";
inline constexpr const char* SET_RATE_CALLBACK = "setRateCallback";
inline constexpr const char* GET_CHANNEL = "getChannel";
inline constexpr const char* AB_TEST_TARGET_USER = "abTestTargetUser";
inline constexpr const char* GET_LOGIN_INFO = "getLoginInfo";
inline constexpr const char* LOAD_MS = "loadMS";

inline constexpr const char* REWARD_TRACK = "rewardTrack";
inline constexpr const char* CHECK_BALANCE = "checkBalance";
inline constexpr const char* WITHDRAW = "withdraw";

inline constexpr const char* LOAD_SCRATCH_DATA = "loadScratchData";
// The capital L belongs to the name, as it does in the "UnLockScratchSuccess" message that
// Controller handles.
inline constexpr const char* UN_LOCK_SCRATCH_DATA = "unLockScratchData";
inline constexpr const char* SCRATCH_TRACK = "scratchTrack";
inline constexpr const char* SCRATCH_DOUBLE_TRACK = "scratchDoubleTrack";

// The play and track names for the turntable and the sign-in are distinct entry points, so one
// cannot replace the other.
inline constexpr const char* PLAY_TURNTABLE = "playTurntable";
inline constexpr const char* PLAY_SIGN_IN = "playSignIn";
inline constexpr const char* START_TIMER_REWARD = "startTimerReward";
inline constexpr const char* TRACK_TIMER_REWARD = "trackTimerReward";
inline constexpr const char* START_RANDOM_REWARD = "startRandomReward";
inline constexpr const char* TRACK_RANDOM_REWARD = "trackRandomReward";

inline constexpr const char* GET_TURNTABLE_CONFIG = "getTurntableConfig";
inline constexpr const char* TRACK_TURNTABLE = "trackTurntable";
inline constexpr const char* GET_SIGN_IN_CONFIG = "getSignInConfig";
inline constexpr const char* TRACK_SIGN_IN = "trackSignIn";
inline constexpr const char* LOAD_BUSINESS_DATA = "loadBusinessData";

}  // namespace glorvin::native_method
