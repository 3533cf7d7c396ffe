/*
 * Checks how structs listed with the GLORVIN_RECORD macros become JSON and query text, and how
 * JSON fills them again. A member is listed as a field or a property: JSON takes both, fields
 * first and then properties, each from the most derived struct to the base, while queries take
 * properties alone. Static assertions fix which structs count as records and which can be queries.
 * The writer tests compare exact text, the reader tests cover what is tolerated and how errors
 * name their place, and the round trips join both directions.
 */
#include "wire/Record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace glorvin {
namespace {

// ---- fixtures: the shapes the protocol uses ----

struct BaseRequest {
  // A property of the base, so it is written after all that a derived request adds.
  std::string random;
  GLORVIN_RECORD(BaseRequest, GV_PROPERTY(random))
};

struct AssetsRequest : BaseRequest {
  // When absent, JSON has null or leaves the member out, by NullPolicy, while a query keeps the
  // name with an empty value: "currencies=&".
  std::optional<std::string> currencies;
  GLORVIN_RECORD_DERIVED(AssetsRequest, BaseRequest, GV_PROPERTY(currencies))
};

struct WithdrawRequest : BaseRequest {
  int32_t assetType = 0;
  std::optional<std::string> paymentTypeCode;
  std::optional<std::string> paymentAccount;
  float paymentAmount = 0;
  // The order of this list is the order on the wire. Moving an entry changes the query text that
  // the tests below expect.
  GLORVIN_RECORD_DERIVED(WithdrawRequest, BaseRequest, GV_PROPERTY(assetType), GV_PROPERTY(paymentTypeCode),
                         GV_PROPERTY(paymentAccount), GV_PROPERTY(paymentAmount))
};

// A request that adds nothing to its base, and a record with no members at all.
struct NowRequest : BaseRequest {
  GLORVIN_RECORD_DERIVED(NowRequest, BaseRequest)
};
struct Nothing {
  GLORVIN_RECORD(Nothing)
};

struct DeviceRequest : BaseRequest {
  std::string country;
  bool is_vpn = false;
  // With fields here and a property in the base, JSON holds all three members but the query just
  // random.
  GLORVIN_RECORD_DERIVED(DeviceRequest, BaseRequest, GV_FIELD(country), GV_FIELD(is_vpn))
};

// Fields and properties at every level of a three-record chain.
struct Root {
  std::string rootField = "r";
  std::string rootProp = "rp";
  GLORVIN_RECORD(Root, GV_FIELD(rootField), GV_PROPERTY(rootProp))
};
struct Middle : Root {
  int32_t midProp = 2;
  int32_t midField = 1;
  // midProp is listed first, yet JSON writes midField before it: the kind of member decides first,
  // and the list's order counts only within one kind.
  GLORVIN_RECORD_DERIVED(Middle, Root, GV_PROPERTY(midProp), GV_FIELD(midField))
};
struct Leaf : Middle {
  bool leafField = true;
  std::optional<std::string> leafProp;
  GLORVIN_RECORD_DERIVED(Leaf, Middle, GV_FIELD(leafField), GV_PROPERTY(leafProp))
};

// The defaulted comparison is needed further up as well: LottoProgress holds a list of these, and
// its own defaulted == would be deleted without it.
struct AssetsData {
  int32_t assetType = 0;
  float amount = 0;
  std::string currencyCode;
  GLORVIN_RECORD(AssetsData, GV_FIELD(assetType), GV_FIELD(amount), GV_FIELD(currencyCode))
  bool operator==(const AssetsData&) const = default;
};

struct LottoNumber {
  std::string period;
  int32_t redNumber = 0;
  // Optional around the list, so that an absent list can be told from an empty one.
  std::optional<std::vector<int32_t>> blueNumbers;
  GLORVIN_RECORD(LottoNumber, GV_FIELD(period), GV_FIELD(redNumber), GV_FIELD(blueNumbers))
  bool operator==(const LottoNumber&) const = default;
};

struct LottoRound {
  std::string period;
  std::vector<LottoNumber> list;
  std::optional<LottoNumber> win;
  GLORVIN_RECORD(LottoRound, GV_FIELD(period), GV_FIELD(list), GV_FIELD(win))
  bool operator==(const LottoRound&) const = default;
};

struct LottoProgress {
  LottoRound history;
  std::optional<LottoRound> current;
  int32_t countdown = 0;
  std::vector<AssetsData> levels;
  // Takes JSON of any shape as it stands. Its contents are written through unchanged, and names
  // inside it do not count as unknown members.
  Json extra;
  GLORVIN_RECORD(LottoProgress, GV_FIELD(history), GV_FIELD(current), GV_FIELD(countdown), GV_FIELD(levels),
                 GV_FIELD(extra))
  bool operator==(const LottoProgress&) const = default;
};

struct Envelope {
  int32_t code = 0;
  std::optional<std::string> msg;
  std::optional<LottoProgress> data;
  // Being a property, data is written after code and msg. For reading this makes no difference,
  // since members are found by name.
  GLORVIN_RECORD(Envelope, GV_FIELD(code), GV_FIELD(msg), GV_PROPERTY(data))
};

// Travels as its underlying number: Cash is "kind=8" in a query, and JSON may hold 8 or the text
// "8". The values have gaps, so they are not positions in a list.
enum class Kind : int32_t { Coin = 0, Token = 2, Cash = 8 };

// Every scalar type, with defaults that a wrong read would disturb.
struct Scalars {
  bool flag = false;
  int32_t count = 7;
  int64_t big = 0;
  uint32_t small = 3;
  Kind kind = Kind::Coin;
  float amount = 1.5f;
  double ratio = 0.25;
  std::string text = "keep";
  std::optional<int32_t> maybe;
  std::optional<std::string> note;
  GLORVIN_RECORD(Scalars, GV_FIELD(flag), GV_FIELD(count), GV_FIELD(big), GV_FIELD(small), GV_FIELD(kind),
                 GV_FIELD(amount), GV_FIELD(ratio), GV_FIELD(text), GV_FIELD(maybe), GV_FIELD(note))
};

struct Named {
  std::string currencyCode;
  int32_t sort = 0;
  // The wire name is given as a string because it may differ from the member or, like
  // "sort-order", not be a C++ name at all.
  GLORVIN_RECORD(Named, GV_FIELD_NAMED(currencyCode, "currency_code"), GV_PROPERTY_NAMED(sort, "sort-order"))
};

// The defaults are the test data: ToQueryText(QueryTypes{}) has to write them all, so changing one
// changes two expected texts below.
struct QueryTypes {
  bool on = true;
  bool off = false;
  int64_t stamp = -1700000000000;
  Kind kind = Kind::Cash;
  float big = 1e7f;
  double share = 0.125;
  std::optional<float> none;
  std::vector<int32_t> ignoredField{1, 2};  // fields never reach the query
  GLORVIN_RECORD(QueryTypes, GV_PROPERTY(on), GV_PROPERTY(off), GV_PROPERTY(stamp), GV_PROPERTY(kind), GV_PROPERTY(big),
                 GV_PROPERTY(share), GV_PROPERTY(none), GV_FIELD(ignoredField))
};

struct ListProperty {
  std::vector<int32_t> ids;
  GLORVIN_RECORD(ListProperty, GV_PROPERTY(ids))
};
struct RecordProperty {
  std::optional<AssetsData> asset;
  GLORVIN_RECORD(RecordProperty, GV_PROPERTY(asset))
};
// Its own property would fit a query, but the inherited list would not, so QueryRecord has to look
// at the whole chain.
struct DerivedFromListProperty : ListProperty {
  int32_t n = 0;
  GLORVIN_RECORD_DERIVED(DerivedFromListProperty, ListProperty, GV_PROPERTY(n))
};
// It inherits the list of BaseRequest, which does not know lost. If it counted as a record, that
// member would vanish from the output without notice, so the concept must turn it down.
struct Unlisted : BaseRequest {
  int32_t lost = 0;
};

static_assert(Record<AssetsRequest> && Record<Leaf>);
static_assert(!Record<Unlisted>, "a derived struct without its own list is not a record");
static_assert(QueryRecord<WithdrawRequest> && QueryRecord<QueryTypes>);
static_assert(!QueryRecord<ListProperty> && !QueryRecord<RecordProperty> && !QueryRecord<DerivedFromListProperty>,
              "lists and records cannot be written into a query");
// Asks whether a call of ToQueryText compiles. This works as a test only because the function
// itself is constrained: an unsuitable record then makes the concept false, where an error inside
// the function's body would stop the build.
template <class T>
concept Queryable = requires(const T& record) {
  ToQueryText(record);
};
static_assert(Queryable<WithdrawRequest> && !Queryable<ListProperty> && !Queryable<RecordProperty>);
// The tests build records with nested braces, as in AssetsRequest{{"123"}, "GOLD"}, where the
// inner pair fills the base. That works for aggregates alone, so the macros must not add a
// constructor or anything else that ends this.
static_assert(std::is_aggregate_v<AssetsRequest>, "records stay plain structs");

// ---- JSON writer ----

TEST(RecordJson, WritesFieldsDownTheChainThenProperties) {
  // The defaults of the three structs are the data. The one empty optional, leafProp, is what
  // tells the two null policies apart.
  Leaf leaf;
  EXPECT_EQ(ToJsonText(leaf, NullPolicy::Write),
            R"({"leafField":true,"midField":1,"rootField":"r","leafProp":null,"midProp":2,"rootProp":"rp"})");
  EXPECT_EQ(ToJsonText(leaf, NullPolicy::Omit),
            R"({"leafField":true,"midField":1,"rootField":"r","midProp":2,"rootProp":"rp"})");
}

// Floats are written from their own short decimal form, so 0.35f is 0.35 and not 0.3499999940.
// Whole floats keep a ".0", and 1e7f is spelled out where GeneralText would give 1E+07. JSON has
// no NaN, so null stands in for it. Calls that pass no policy use the default one.
TEST(RecordJson, WritesExactTexts) {
  struct Case {
    const char* name;
    std::string json;
    std::string expected;
  } cases[] = {
      {"base property last", ToJsonText(DeviceRequest{{"1700000000000"}, "US", true}),
       R"({"country":"US","is_vpn":true,"random":"1700000000000"})"},
      {"null written", ToJsonText(AssetsRequest{{"123"}, std::nullopt}, NullPolicy::Write),
       R"({"currencies":null,"random":"123"})"},
      {"null omitted", ToJsonText(AssetsRequest{{"123"}, std::nullopt}, NullPolicy::Omit), R"({"random":"123"})"},
      {"optional present", ToJsonText(AssetsRequest{{"123"}, "GOLD"}, NullPolicy::Omit),
       R"({"currencies":"GOLD","random":"123"})"},
      {"float as its general text", ToJsonText(AssetsData{8, 0.35f, "USD"}),
       R"({"assetType":8,"amount":0.35,"currencyCode":"USD"})"},
      {"float near a power of ten", ToJsonText(AssetsData{0, 1e7f, ""}),
       R"({"assetType":0,"amount":10000000.0,"currencyCode":""})"},
      {"negative float", ToJsonText(AssetsData{2, -12.3f, "LUCKY_SLOT"}),
       R"({"assetType":2,"amount":-12.3,"currencyCode":"LUCKY_SLOT"})"},
      {"non-finite float as null", ToJsonText(AssetsData{0, std::nanf(""), "x"}),
       R"({"assetType":0,"amount":null,"currencyCode":"x"})"},
      {"derived adding nothing", ToJsonText(NowRequest{{"77"}}), R"({"random":"77"})"},
      {"no members", ToJsonText(Nothing{}), "{}"},
      {"named members", ToJsonText(Named{"USD", 3}), R"({"currency_code":"USD","sort-order":3})"},
      {"nulls inside lists stay",
       ToJsonText(LottoRound{"p", {LottoNumber{"a", 1, std::nullopt}}, std::nullopt}, NullPolicy::Omit),
       R"({"period":"p","list":[{"period":"a","redNumber":1}]})"},
      {"list of numbers", ToJsonText(LottoNumber{"", 4, std::vector<int32_t>{3, 1, 2}}),
       R"({"period":"","redNumber":4,"blueNumbers":[3,1,2]})"},
      {"escaped text", ToJsonText(AssetsData{0, 0, "a\"b\\c\n"}),
       R"({"assetType":0,"amount":0.0,"currencyCode":"a\"b\\c\n"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.json, c.expected) << c.name;
}

// The nested null and the order of "z" before "a" show that the raw value is not rebuilt on its
// way out.
TEST(RecordJson, PassesRawJsonMembersThrough) {
  LottoProgress progress;
  progress.extra = *ParseJson(R"({"z":[1,{"k":null}],"a":"x"})");
  Json json = ToJson(progress, NullPolicy::Write);
  EXPECT_EQ(DumpJson(json["extra"]), R"({"z":[1,{"k":null}],"a":"x"})");
  // A default Json is null, so as a member it follows the null policy just as an empty optional
  // does.
  progress.extra = Json();
  EXPECT_TRUE(ToJson(progress, NullPolicy::Write).contains("extra"));
  EXPECT_FALSE(ToJson(progress, NullPolicy::Omit).contains("extra"));
}

// ---- query and form text ----

TEST(RecordQuery, WritesPropertiesDerivedFirstAndRandomLast) {
  // Each property is written as name=value&, the last one included, so a record without properties
  // gives an empty text. Numbers use the general text, which is why 1e7f appears as 1E+07 and 2.5f
  // as 2.5.
  WithdrawRequest list;
  list.random = "123";
  list.assetType = 8;
  // A copy, so both requests share random and assetType and differ just in the payment members.
  WithdrawRequest withdraw = list;
  withdraw.paymentTypeCode = "Paypal";
  withdraw.paymentAccount = "a@b.c";
  withdraw.paymentAmount = 2.5f;
  struct Case {
    const char* name;
    std::string query;
    std::string expected;
  } cases[] = {
      {"list query", ToQueryText(list), "assetType=8&paymentTypeCode=&paymentAccount=&paymentAmount=0&random=123&"},
      {"withdraw", ToQueryText(withdraw),
       "assetType=8&paymentTypeCode=Paypal&paymentAccount=a@b.c&paymentAmount=2.5&random=123&"},
      {"base alone", ToQueryText(BaseRequest{"1700000000123"}), "random=1700000000123&"},
      {"derived adding nothing", ToQueryText(NowRequest{{"77"}}), "random=77&"},
      {"no members", ToQueryText(Nothing{}), ""},
      {"absent text", ToQueryText(AssetsRequest{{"9"}, std::nullopt}), "currencies=&random=9&"},
      {"fields left out", ToQueryText(DeviceRequest{{"5"}, "US", true}), "random=5&"},
      {"chain order", ToQueryText(Leaf{}), "leafProp=&midProp=2&rootProp=rp&"},
      {"value types", ToQueryText(QueryTypes{}),
       "on=true&off=false&stamp=-1700000000000&kind=8&big=1E+07&share=0.125&none=&"},
      {"named", ToQueryText(Named{"USD", 4}), "sort-order=4&"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.query, c.expected) << c.name;
}

// Under Plain the account "a&b=c d" goes out as it is, and a form reader would see a field
// paymentAccount=a and another named b. Form turns "&" into %26, "=" into %3D and the space into
// "+", which keeps it one value. The "&" and "=" between the fields are not encoded.
TEST(RecordQuery, FormEncodingKeepsValuesFromAddingFields) {
  WithdrawRequest request;
  request.random = "1";
  request.paymentAccount = "a&b=c d";
  request.paymentTypeCode = "caf\xc3\xa9~-._*+/";
  EXPECT_EQ(ToQueryText(request, QueryEncoding::Plain),
            "assetType=0&paymentTypeCode=caf\xc3\xa9~-._*+/&paymentAccount=a&b=c d&paymentAmount=0&random=1&");
  EXPECT_EQ(ToQueryText(request, QueryEncoding::Form),
            "assetType=0&paymentTypeCode=caf%C3%A9%7E-._*%2B%2F&paymentAccount=a%26b%3Dc+d&paymentAmount=0&random=1&");
  // An exponent's "+" would read back as a space.
  EXPECT_EQ(ToQueryText(QueryTypes{}, QueryEncoding::Form),
            "on=true&off=false&stamp=-1700000000000&kind=8&big=1E%2B07&share=0.125&none=&");
}

// Letters, digits and "-._*" stay, a space becomes "+", and other bytes become "%" with two
// upper-case hex digits; "~" is among those encoded. Bytes from 0x80 up must be treated as
// unsigned, since char may be signed and 0xff would then be -1. The last row gives its length
// because of the leading NUL.
TEST(FormEncode, EncodesEveryByteOutsideTheUnreservedSet) {
  struct Case {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._*", "AZaz09-._*"},
      {" ", "+"},
      {"+", "%2B"},
      {"%", "%25"},
      {"a=b&c", "a%3Db%26c"},
      {"~!'()", "%7E%21%27%28%29"},
      {std::string("\0\x7f\x80\xff", 4), "%00%7F%80%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormEncode(c.text), c.encoded) << c.text;
}

// ---- JSON reader ----

TEST(RecordRead, IsLenientWhereServersDiffer) {
  // What the reader tolerates: numbers given as text, with spaces around them, fractions cut
  // towards zero (3.9 gives 3, -3.9 gives -3), and numbers or booleans where a text is wanted. A
  // null leaves a member as it was, and so does an empty text for a number. The rows with
  // 9007199254740993, which is 2^53 + 1, fail if an int64_t is read by way of a double.
  struct Case {
    const char* json;
    // A plain function pointer is enough because the lambdas capture nothing; each row brings its
    // own checks.
    void (*check)(const Scalars&);
  } cases[] = {
      {"{}",
       [](const Scalars& s) {
         EXPECT_EQ(s.count, 7);
         EXPECT_EQ(s.text, "keep");
         EXPECT_EQ(s.amount, 1.5f);
         EXPECT_FALSE(s.maybe.has_value());
       }},
      {R"({"count":5,"amount":2.5,"text":"t"})",
       [](const Scalars& s) {
         EXPECT_EQ(s.count, 5);
         EXPECT_EQ(s.amount, 2.5f);
         EXPECT_EQ(s.text, "t");
       }},
      {R"({"count":"5","amount":"2.5","ratio":" -0.5 ","big":"-12"})",
       [](const Scalars& s) {
         EXPECT_EQ(s.count, 5);
         EXPECT_EQ(s.amount, 2.5f);
         EXPECT_EQ(s.ratio, -0.5);
         EXPECT_EQ(s.big, -12);
       }},
      {R"({"count":"","amount":"","ratio":"","flag":"","maybe":""})",
       [](const Scalars& s) {
         EXPECT_EQ(s.count, 7);
         EXPECT_EQ(s.amount, 1.5f);
         EXPECT_EQ(s.ratio, 0.25);
         EXPECT_FALSE(s.flag);
         EXPECT_FALSE(s.maybe.has_value()) << "an empty text does not make an absent number 0";
       }},
      {R"({"count":null,"text":null,"maybe":null,"note":null,"amount":null})",
       [](const Scalars& s) {
         EXPECT_EQ(s.count, 7);
         EXPECT_EQ(s.text, "keep");
         EXPECT_EQ(s.amount, 1.5f);
         EXPECT_FALSE(s.note.has_value());
       }},
      {R"({"count":3.9})", [](const Scalars& s) { EXPECT_EQ(s.count, 3); }},
      {R"({"count":-3.9})", [](const Scalars& s) { EXPECT_EQ(s.count, -3); }},
      {R"({"count":"-3.9"})", [](const Scalars& s) { EXPECT_EQ(s.count, -3); }},
      {R"({"count":"1e3"})", [](const Scalars& s) { EXPECT_EQ(s.count, 1000); }},
      {R"({"count":-2147483648})", [](const Scalars& s) { EXPECT_EQ(s.count, std::numeric_limits<int32_t>::min()); }},
      {R"({"big":9007199254740993})", [](const Scalars& s) { EXPECT_EQ(s.big, 9007199254740993); }},
      {R"({"big":"9007199254740993"})", [](const Scalars& s) { EXPECT_EQ(s.big, 9007199254740993); }},
      {R"({"small":"4000000000"})", [](const Scalars& s) { EXPECT_EQ(s.small, 4000000000u); }},
      {R"({"kind":8})", [](const Scalars& s) { EXPECT_EQ(s.kind, Kind::Cash); }},
      {R"({"kind":"2"})", [](const Scalars& s) { EXPECT_EQ(s.kind, Kind::Token); }},
      {R"({"text":5})", [](const Scalars& s) { EXPECT_EQ(s.text, "5"); }},
      {R"({"text":2.5})", [](const Scalars& s) { EXPECT_EQ(s.text, "2.5"); }},
      {R"({"text":true})", [](const Scalars& s) { EXPECT_EQ(s.text, "true"); }},
      {R"({"text":""})", [](const Scalars& s) { EXPECT_EQ(s.text, ""); }},
      {R"({"note":7})", [](const Scalars& s) { EXPECT_EQ(s.note, "7"); }},
      {R"({"maybe":"4"})", [](const Scalars& s) { EXPECT_EQ(s.maybe, 4); }},
      {R"({"maybe":0})", [](const Scalars& s) { EXPECT_EQ(s.maybe, 0); }},
      {R"({"flag":true})", [](const Scalars& s) { EXPECT_TRUE(s.flag); }},
      {R"({"flag":1})", [](const Scalars& s) { EXPECT_TRUE(s.flag); }},
      {R"({"flag":"true"})", [](const Scalars& s) { EXPECT_TRUE(s.flag); }},
      {R"({"flag":"True"})", [](const Scalars& s) { EXPECT_TRUE(s.flag); }},
      {R"({"zzz":{"deep":[1,{}]},"count":2,"Count":9})",
       [](const Scalars& s) { EXPECT_EQ(s.count, 2) << "unknown members are ignored and names are case-sensitive"; }},
  };
  for (const auto& c : cases) {
    // The lambdas do not know which row they belong to, so the trace adds the JSON text to their
    // failure messages.
    SCOPED_TRACE(c.json);
    // ParseRecord starts from a fresh Scalars, so members that the text does not set show their
    // defaults.
    Result<Scalars> read = ParseRecord<Scalars>(c.json);
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    c.check(*read);
  }
  for (const char* falsy : {R"({"flag":false})", R"({"flag":0})", R"({"flag":"false"})"}) {
    Scalars s;
    // The default is already false, so the flag starts as true to prove that the reader really
    // writes it.
    s.flag = true;
    ASSERT_TRUE(FromJson(*ParseJson(falsy), s).Ok());
    EXPECT_FALSE(s.flag) << falsy;
  }
}

TEST(RecordRead, ReadsOverExistingValues) {
  Scalars s;
  s.count = 11;
  s.note = "old";
  s.maybe = 5;
  // FromJson fills an existing record and touches just what the text sets. count and note are
  // missing and stay; the empty text for maybe is no number, so 5 stays too and is not cleared.
  ASSERT_TRUE(FromJson(*ParseJson(R"({"text":"new","maybe":""})"), s).Ok());
  EXPECT_EQ(s.count, 11);
  EXPECT_EQ(s.note, "old");
  EXPECT_EQ(s.maybe, 5);
  EXPECT_EQ(s.text, "new");
}

// The message is the member's name, then what was expected and found, or that the number does not
// fit: 3000000000 is above the int32_t maximum of 2147483647, and 1e39 is above the largest float,
// about 3.4e38. The text "1e400" is reported as no number at all, in line with ParseNumber, which
// refuses it.
TEST(RecordRead, WrongShapesFailNamingTheMember) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"count":{}})", "count: expected a number, found an object"},
      {R"({"count":[1]})", "count: expected a number, found a list"},
      {R"({"count":"abc"})", "count: expected a number, found a text that is not a number"},
      {R"({"count":"5 apples"})", "count: expected a number, found a text that is not a number"},
      {R"({"count":true})", "count: expected a number, found a boolean"},
      {R"({"count":3000000000})", "count: number out of range"},
      {R"({"count":"3000000000"})", "count: number out of range"},
      {R"({"count":1e10})", "count: number out of range"},
      {R"({"big":"99999999999999999999"})", "big: number out of range"},
      {R"({"small":-1})", "small: number out of range"},
      {R"({"small":"-1"})", "small: number out of range"},
      {R"({"amount":1e39})", "amount: number out of range"},
      {R"({"amount":"1e400"})", "amount: expected a number, found a text that is not a number"},
      {R"({"ratio":{"v":1}})", "ratio: expected a number, found an object"},
      {R"({"flag":2})", "flag: expected true or false, found a number other than 0 and 1"},
      {R"({"flag":"yes"})", "flag: expected true or false, found another text"},
      {R"({"flag":[]})", "flag: expected true or false, found a list"},
      {R"({"text":{}})", "text: expected a text, found an object"},
      {R"({"note":[]})", "note: expected a text, found a list"},
      {R"({"maybe":"x"})", "maybe: expected a number, found a text that is not a number"},
  };
  for (const auto& c : cases) {
    Result<Scalars> read = ParseRecord<Scalars>(c.json);
    ASSERT_FALSE(read.Ok()) << c.json;
    EXPECT_EQ(read.ErrorText(), c.error) << c.json;
  }
}

// The path grows on the way down: a dot before a member, a zero-based index in brackets for a list
// element. The second element of levels is thus data.levels[1]. An optional adds nothing to the
// path, as data, current and win show.
TEST(RecordRead, NestedFailuresCarryTheirPath) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"data":[]})", "data: expected an object, found a list"},
      {R"({"data":"x"})", "data: expected an object, found a text"},
      {R"({"data":{"levels":{}}})", "data.levels: expected a list, found an object"},
      {R"({"data":{"levels":[{"amount":1},{"amount":{}}]}})",
       "data.levels[1].amount: expected a number, found an object"},
      {R"({"data":{"history":{"list":[{"blueNumbers":[1,"x"]}]}}})",
       "data.history.list[0].blueNumbers[1]: expected a number, found a text that is not a number"},
      {R"({"data":{"current":{"win":[]}}})", "data.current.win: expected an object, found a list"},
      {R"({"code":"nine"})", "code: expected a number, found a text that is not a number"},
  };
  for (const auto& c : cases) {
    Result<Envelope> read = ParseRecord<Envelope>(c.json);
    ASSERT_FALSE(read.Ok()) << c.json;
    EXPECT_EQ(read.ErrorText(), c.error) << c.json;
  }
}

// At the root there is no name to put before the message. null is an error here, although a null
// member is skipped, and a JSON text that contains "{}" is not parsed a second time. Text that
// does not parse gives a bare "not JSON", without the position ReadJson adds.
TEST(RecordRead, RootMustBeAnObjectOfJson) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[]", "expected an object, found a list"},
      {"5", "expected an object, found a number"},
      {"null", "expected an object, found null"},
      {R"("{}")", "expected an object, found a text"},
      {"", "not JSON"},
      {"{", "not JSON"},
      {R"({"code":0} trailing)", "not JSON"},
  };
  for (const auto& c : cases) {
    Result<Envelope> read = ParseRecord<Envelope>(c.text);
    ASSERT_FALSE(read.Ok()) << c.text;
    EXPECT_EQ(read.ErrorText(), c.error) << c.text;
  }
}

// ParseRecord passes over unknown names in silence, so a misspelt one such as "cdoe" shows up only
// through UnknownMembers. It compares the JSON with the record type, not with a filled record, and
// returns paths in the form the read errors have, in the order of the text.
TEST(RecordRead, UnknownMembersAreFoundAtEveryDepth) {
  const std::optional<Json> json = ParseJson(R"({"code":1,"cdoe":2,"data":{"history":{"list":[{"period":"1"},)"
                                             R"({"redNumbr":3,"blueNumbers":[1]}],"win":{"x":1}},"countdown":4,)"
                                             R"("levels":[{"amount":1,"amonut":2}],"extra":{"anything":1}}})");
  ASSERT_TRUE(json);
  EXPECT_EQ(UnknownMembers<Envelope>(*json), (std::vector<std::string>{"cdoe", "data.history.list[1].redNumbr",
                                                                       "data.history.win.x", "data.levels[0].amonut"}))
      << "a Json member takes anything";
  // With a list at the root the path begins with the index.
  EXPECT_EQ(UnknownMembers<std::vector<AssetsData>>(*ParseJson(R"([{"assetType":0},{"asset":1}])")),
            std::vector<std::string>{"[1].asset"});
  // Known names are fine even when null, and a null data has nothing below it to search.
  EXPECT_TRUE(UnknownMembers<Envelope>(*ParseJson(R"({"code":0,"data":null,"msg":"x"})")).empty());
}

// A missing data leaves the optional empty; it does not become a LottoProgress full of defaults.
TEST(RecordRead, EnvelopeWithoutDataLeavesItAbsent) {
  Result<Envelope> read = ParseRecord<Envelope>(R"({"code":9,"msg":"x"})");
  ASSERT_TRUE(read.Ok());
  EXPECT_EQ(read->code, 9);
  EXPECT_EQ(read->msg, "x");
  EXPECT_FALSE(read->data.has_value());
}

TEST(RecordRead, ReadsAListAtTheRoot) {
  std::vector<AssetsData> rewards;
  // A null element still takes its place as a record of defaults, so the list keeps three entries
  // and the later ones keep their index.
  ASSERT_TRUE(FromJson(*ParseJson(R"([{"assetType":8,"amount":"0.5"},null,{"currencyCode":"GOLD"}])"), rewards).Ok());
  EXPECT_EQ(rewards, (std::vector<AssetsData>{{8, 0.5f, ""}, {}, {0, 0, "GOLD"}}));
  Result<void> wrong = FromJson(*ParseJson(R"([{"amount":[]}])"), rewards);
  ASSERT_FALSE(wrong.Ok());
  EXPECT_EQ(wrong.ErrorText(), "[0].amount: expected a number, found a list");
}

// ---- round trips ----

LottoProgress SampleProgress() {
  // Holds both states of the optionals inside the rounds: the first has a win and the second none,
  // and one entry of its list has blueNumbers while the other does not. There is an empty list as
  // well, in current.
  LottoProgress progress;
  progress.history.period = "20240101";
  progress.history.list = {{"20240101", 3, std::vector<int32_t>{1, 5, 9}}, {"20240101", 12, std::nullopt}};
  progress.history.win = LottoNumber{"20240101", 7, std::vector<int32_t>{2, 4}};
  progress.current = LottoRound{"20240102", {}, std::nullopt};
  progress.countdown = 3600;
  progress.levels = {{0, 1000.f, "GOLD"}, {8, 0.35f, "USD"}, {2, -3.f, "LUCKY_SLOT"}};
  // The null in this list must survive NullPolicy::Omit, or the copy read back would not be equal.
  progress.extra = *ParseJson(R"({"b":[true,null,"x"],"a":1.25})");
  return progress;
}

TEST(RecordRoundTrip, NestedRecordsAndListsSurviveBothNullPolicies) {
  LottoProgress progress = SampleProgress();
  // Both policies must lead to the same record, because a null and a missing member each leave a
  // fresh optional empty. The texts differ between the policies, so each is compared with its own
  // second writing.
  for (NullPolicy nulls : {NullPolicy::Write, NullPolicy::Omit}) {
    std::string text = ToJsonText(progress, nulls);
    Result<LottoProgress> back = ParseRecord<LottoProgress>(text);
    ASSERT_TRUE(back.Ok()) << back.ErrorText();
    EXPECT_TRUE(*back == progress) << text;
    EXPECT_EQ(ToJsonText(*back, nulls), text);
  }
}

TEST(RecordRoundTrip, ScalarsSurviveAtTheirLimits) {
  Scalars s;
  s.flag = true;
  s.count = std::numeric_limits<int32_t>::min();
  // The largest int64_t, like the number above, has no exact double, so writer and reader must
  // both stay with integers.
  s.big = std::numeric_limits<int64_t>::max();
  s.small = std::numeric_limits<uint32_t>::max();
  s.kind = Kind::Token;
  s.amount = 123456.7f;
  // Needs seventeen digits to read back as the same double. The fifteen of GeneralText would give
  // 0.3, a different value, so JSON has to write doubles in full.
  s.ratio = 0.1 + 0.2;
  s.text = "line\n\"quoted\" caf\xc3\xa9";
  s.maybe = -1;
  // Present but empty. For a text this is a value and must come back as "", unlike an optional
  // number, which an empty text leaves absent.
  s.note = "";
  Result<Scalars> back = ParseRecord<Scalars>(ToJsonText(s));
  ASSERT_TRUE(back.Ok()) << back.ErrorText();
  EXPECT_EQ(back->flag, s.flag);
  EXPECT_EQ(back->count, s.count);
  EXPECT_EQ(back->big, s.big);
  EXPECT_EQ(back->small, s.small);
  EXPECT_EQ(back->kind, s.kind);
  EXPECT_EQ(back->amount, s.amount);
  EXPECT_EQ(back->ratio, s.ratio);
  EXPECT_EQ(back->text, s.text);
  EXPECT_EQ(back->maybe, s.maybe);
  EXPECT_EQ(back->note, s.note);
}

TEST(RecordRoundTrip, NamedMembersReadBackUnderTheirWireNames) {
  Result<Named> back = ParseRecord<Named>(ToJsonText(Named{"EUR", 5}));
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back->currencyCode, "EUR");
  EXPECT_EQ(back->sort, 5);
  // The read itself succeeds: currencyCode counts as an unknown name here and is ignored, which
  // leaves the member at its default.
  EXPECT_EQ(ParseRecord<Named>(R"({"currencyCode":"EUR"})")->currencyCode, "")
      << "the member name is not the wire name";
}

}  // namespace
}  // namespace glorvin
