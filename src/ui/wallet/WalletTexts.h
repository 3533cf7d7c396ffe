/*
 * Holds the wallet's wording and the two server codes it tells apart, as compile-time constants
 * without any logic. Several entries are fragments that the panels join to amounts, names or the
 * support address, so their leading and trailing spaces and line breaks are part of the layout.
 * The codes are compared with the server's message, while the other texts are for display or
 * storage.
 */
#pragma once
// What the wallet says to the player, exactly as written. In the notices "、" and "，" are the
// full-width characters.

namespace glorvin {

struct WalletTexts {
  static constexpr const char* PAYPAL = "Paypal";
  // Compared as text with the whole message of a refused request, so "20008" must match exactly; a
  // message with more around the code would get no explanation.
  static constexpr const char* DAILY_LIMIT_CODE = "20008";
  // The same request again within a minute (an earlier answer that never arrived, say).
  static constexpr const char* DUPLICATE_CODE = "2103";

  static constexpr const char* INCONSISTENT = "The two inputs are inconsistent";
  static constexpr const char* NOT_AN_EMAIL = "Please enter your email account.";
  // The title of the refusal alert; DAILY_LIMIT or DUPLICATE goes under it when the code is known.
  static constexpr const char* SUBMIT_FAILED = "Submit failed";
  static constexpr const char* DAILY_LIMIT =
      "Sorry, today's withdrawal amount is up to the limit, please come back tomorrow.";
  static constexpr const char* DUPLICATE = "This request has been sent already. You can follow it in the history.";
  static constexpr const char* SUBMITTED = "Submit successfully";
  static constexpr const char* SUBMITTED_TEXT = "Please wait 3-5 working days.";
  static constexpr const char* OK = "OK";
  // Shown under the "Reach ..." title for a coin shortfall as well as a cash one.
  static constexpr const char* PLAY_MORE = "You can play game to win more cash to withdraw.";
  static constexpr const char* PLAY = "Play";
  static constexpr const char* ABNORMAL = "Withdrawal abnormal";
  static constexpr const char* ABNORMAL_TEXT = "Please contact our staff.";
  static constexpr const char* CONTACT_US = "Contact us";
  static constexpr const char* WITHDRAWAL_ERROR_MAIL = "Withdrawal_Error";

  // Follows a number directly, so the leading space separates the two; a price of 500 reads "500
  // Coins for charge".
  static constexpr const char* COINS_FOR_CHARGE = " Coins for charge";
  static constexpr const char* CASH_OUT = "Cash out";
  static constexpr const char* REDEEM_COINS = "Redeem Coins";
  static constexpr const char* UNDER_REVIEW = "Under review";
  static constexpr const char* SETTLED = "Settled";
  static constexpr const char* FAILED = "Failed";

  static constexpr const char* PAYPAL_PLACEHOLDER = "Fill in your PayPal account";
  static constexpr const char* PAYPAL_CONFIRM_PLACEHOLDER = "Confirm your PayPal account";
  static constexpr const char* EMAIL_PLACEHOLDER = "Fill in your Email";
  static constexpr const char* EMAIL_CONFIRM_PLACEHOLDER = "Confirm your Email";
  // This and GIFT_CARD end the form's title after the payment type, hence the space in front.
  static constexpr const char* PAYPAL_TRANSFER = " account transfer";
  static constexpr const char* GIFT_CARD = " gift card";

  // Ends in the middle of a sentence on purpose: the form appends the support address right after
  // it. New text belongs before the last sentence, and COIN_NOTICE follows the same rule.
  static constexpr const char* CASH_NOTICE =
      "1、Please make sure you have entered the correct PayPal account.The withdrawal will arrive in your  account "
      "within 7 working days, pleas pay attention to your account.\n 2、 If you have any questions, please send an "
      "email to  ";
  static constexpr const char* COIN_NOTICE =
      "1、We will send the Amazon Claim Code to your Email，Please confirm your Email. \n2、once you received the "
      "Amazon Claim Code，you will be able to add it to your Amazon account successfully.\n 3、The withdarwal will "
      "arrive in your account within 7 working days.\n 4、If you have any questions, please send an email to ";
  // Comes straight after the support address, so the leading line break keeps the address from
  // running into this paragraph.
  static constexpr const char* PRIVACY_NOTICE =
      "\nDear users, we’ll collect your email or paypal account information. We use this information to provide "
      "you with our Services; for example, to contact you, provide payments if you win. If you object to providing "
      "these information, it’ll influence you to use only portions of the app.We do not sell, trade or rent your "
      "information to others. In order to protect your personal information held with us, we use "
      "industry-standard physical, procedural and electronic security measures, including encryption where deemed "
      "appropriate. We take reasonable measures to help protect your information from loss, theft, misuse and "
      "unauthorized access, disclosure, alteration and destruction.";

  // The stored-settings key that marks a failed withdrawal as announced: this prefix and its id.
  static constexpr const char* FAILED_NOTICE_PREFIX = "withdrawFailed_";
};

}  // namespace glorvin
