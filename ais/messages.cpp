/*
 * Turns a joined payload into a Message by looking up a table of bit positions, and turns the raw
 * numbers into units on request. DecodeMessage reads the type, picks the layout, checks the length
 * and stores each field as sent, marking it present. The accessors of Message do the scaling later
 * and answer nullopt for a field that is absent or holds its "not available" value. Scales and
 * such values depend on the type, so the accessors consult Type as well as the raw number. A new
 * type mostly needs a table row, plus a look at each accessor whose scale differs.
 */
#include "ais/messages.h"

#include <cmath>
#include <initializer_list>
#include <span>

namespace ais {
namespace {

// One numeric field's place in the message, counted from bit 0. Unsigned fields in the table are
// at most 30 bits wide, so they fit the signed 32-bit store without turning negative.
struct Bits {
    Field field;
    std::uint16_t start;
    std::uint8_t width;
    bool isSigned = false;
};

struct TextBits {
    TextField field;
    std::uint16_t start;
    std::uint16_t width;  // bits; 0: up to the end of the message
};

// How one type is read. A payload with fewer than minBits bits is refused as Short. The minimum
// need not reach the last field: type 5 passes with 420 bits although its last field is at bit
// 422, and bits past the end read as 0.
struct Layout {
    int type;
    int part;  // type 24's part number; -1 for the other types
    std::size_t minBits;
    std::initializer_list<Bits> fields;
    std::initializer_list<TextBits> texts = {};
};

// Marks a field in the table as two's complement, which lets DecodeMessage choose Signed over
// Unsigned.
constexpr bool S = true;

// clang-format off
const Layout kLayouts[] = {
    {1, -1, 168, {{Field::Status, 38, 4}, {Field::Turn, 42, 8, S}, {Field::Speed, 50, 10},
                  {Field::Accuracy, 60, 1}, {Field::Lon, 61, 28, S}, {Field::Lat, 89, 27, S},
                  {Field::Course, 116, 12}, {Field::Heading, 128, 9}, {Field::Second, 137, 6},
                  {Field::Maneuver, 143, 2}, {Field::Raim, 148, 1}}},
    {4, -1, 168, {{Field::Year, 38, 14}, {Field::Month, 52, 4}, {Field::Day, 56, 5},
                  {Field::Hour, 61, 5}, {Field::Minute, 66, 6}, {Field::Second, 72, 6},
                  {Field::Accuracy, 78, 1}, {Field::Lon, 79, 28, S}, {Field::Lat, 107, 27, S},
                  {Field::Epfd, 134, 4}, {Field::Raim, 148, 1}}},
    {5, -1, 420, {{Field::AisVersion, 38, 2}, {Field::Imo, 40, 30}, {Field::ShipType, 232, 8},
                  {Field::ToBow, 240, 9}, {Field::ToStern, 249, 9}, {Field::ToPort, 258, 6},
                  {Field::ToStarboard, 264, 6}, {Field::Epfd, 270, 4},
                  {Field::EtaMonth, 274, 4}, {Field::EtaDay, 278, 5}, {Field::EtaHour, 283, 5},
                  {Field::EtaMinute, 288, 6}, {Field::Draught, 294, 8}, {Field::Dte, 422, 1}},
                 {{TextField::CallSign, 70, 42}, {TextField::ShipName, 112, 120},
                  {TextField::Destination, 302, 120}}},
    {9, -1, 168, {{Field::Altitude, 38, 12}, {Field::Speed, 50, 10}, {Field::Accuracy, 60, 1},
                  {Field::Lon, 61, 28, S}, {Field::Lat, 89, 27, S}, {Field::Course, 116, 12},
                  {Field::Second, 128, 6}, {Field::Dte, 142, 1}, {Field::Raim, 147, 1}}},
    {18, -1, 168, {{Field::Speed, 46, 10}, {Field::Accuracy, 56, 1}, {Field::Lon, 57, 28, S},
                   {Field::Lat, 85, 27, S}, {Field::Course, 112, 12}, {Field::Heading, 124, 9},
                   {Field::Second, 133, 6}, {Field::Raim, 147, 1}}},
    {19, -1, 312, {{Field::Speed, 46, 10}, {Field::Accuracy, 56, 1}, {Field::Lon, 57, 28, S},
                   {Field::Lat, 85, 27, S}, {Field::Course, 112, 12}, {Field::Heading, 124, 9},
                   {Field::Second, 133, 6}, {Field::ShipType, 263, 8}, {Field::ToBow, 271, 9},
                   {Field::ToStern, 280, 9}, {Field::ToPort, 289, 6},
                   {Field::ToStarboard, 295, 6}, {Field::Epfd, 301, 4}, {Field::Raim, 305, 1},
                   {Field::Dte, 306, 1}},
                  {{TextField::ShipName, 143, 120}}},
    {21, -1, 272, {{Field::AidType, 38, 5}, {Field::Accuracy, 163, 1}, {Field::Lon, 164, 28, S},
                   {Field::Lat, 192, 27, S}, {Field::ToBow, 219, 9}, {Field::ToStern, 228, 9},
                   {Field::ToPort, 237, 6}, {Field::ToStarboard, 243, 6}, {Field::Epfd, 249, 4},
                   {Field::Second, 253, 6}, {Field::OffPosition, 259, 1}, {Field::Raim, 268, 1},
                   {Field::VirtualAid, 269, 1}},
                  {{TextField::ShipName, 43, 120}}},
    {24, 0, 160, {{Field::PartNo, 38, 2}}, {{TextField::ShipName, 40, 120}}},
    {24, 1, 168, {{Field::PartNo, 38, 2}, {Field::ShipType, 40, 8}, {Field::Model, 66, 4},
                  {Field::Serial, 70, 20}, {Field::ToBow, 132, 9}, {Field::ToStern, 141, 9},
                  {Field::ToPort, 150, 6}, {Field::ToStarboard, 156, 6}},
                 {{TextField::VendorId, 48, 42}, {TextField::CallSign, 90, 42}}},
    {27, -1, 96, {{Field::Accuracy, 38, 1}, {Field::Raim, 39, 1}, {Field::Status, 40, 4},
                  {Field::Lon, 44, 18, S}, {Field::Lat, 62, 17, S}, {Field::Speed, 79, 6},
                  {Field::Course, 85, 9}, {Field::Gnss, 94, 1}}},
};
// clang-format on

// Types 2 and 3 share type 1's layout.
int LayoutType(int type) {
    return type == 2 || type == 3 ? 1 : type;
}

// Finds the layout by type, and by part where the row names one. Rows with part -1 match whatever
// `part` holds, since for those types the same bits belong to another field. Type 24 with part 2
// or 3 has no row and gives nullptr.
const Layout* FindLayout(int type, int part) {
    for (const Layout& layout : kLayouts) {
        if (layout.type == LayoutType(type) && (layout.part < 0 || layout.part == part)) {
            return &layout;
        }
    }
    return nullptr;
}

// An auxiliary craft's (MMSI 98xxxxxxx) part B carries its mother ship's MMSI where the
// dimensions would be.
bool IsAuxiliaryCraft(std::uint32_t mmsi) {
    // Leaves the first two of nine digits: 982345678 / 10000000 is 98.
    return mmsi / 10000000u == 98u;
}

bool IsLongRange(int type) {
    return type == 27;
}

// A latitude or longitude in degrees (tenths of a minute in a long-range report, ten-thousandths
// elsewhere), none beyond LIMIT.
std::optional<double> Degrees(const Message& message, Field field, double limit) {
    if (!message.Has(field)) {
        return std::nullopt;
    }
    const double scale = IsLongRange(message.Type) ? 600.0 : 600000.0;
    const double degrees = message.Raw(field) / scale;
    // The limit also removes the "not available" values: a latitude sent as 54600000 is 91
    // degrees, beyond 90. Written as a negation, so that only a value proven to be within the
    // limits passes.
    if (!(degrees >= -limit && degrees <= limit)) {
        return std::nullopt;
    }
    return degrees;
}

}  // namespace

DecodeStatus DecodeMessage(const Payload& payload, Message& message) {
    // The caller sets Own beforehand, so it has to survive the reset. The reset clears the
    // presence marks of the previous message; without it, fields the new type does not carry would
    // still seem present.
    const bool own = message.Own;
    message = Message{};
    message.Own = own;
    // Type, repeat indicator and MMSI fill the first 38 bits, which every type needs.
    if (payload.BitCount() < 38) {
        return DecodeStatus::Short;
    }
    message.Type = static_cast<int>(payload.Unsigned(0, 6));
    // Read before the type is known to have parts; FindLayout ignores it where the row does not
    // ask for it. If the payload ends at bit 38 it reads as 0, and the length check below then
    // refuses the message.
    const int part = static_cast<int>(payload.Unsigned(38, 2));
    const Layout* layout = FindLayout(message.Type, part);
    if (layout == nullptr) {
        return DecodeStatus::NotUsed;
    }
    if (payload.BitCount() < layout->minBits) {
        return DecodeStatus::Short;
    }
    message.Set(Field::Repeat, static_cast<std::int32_t>(payload.Unsigned(6, 2)));
    message.Set(Field::Mmsi, static_cast<std::int32_t>(payload.Unsigned(8, 30)));
    const bool auxiliary = message.Type == 24 && IsAuxiliaryCraft(message.Mmsi());
    for (const Bits& bits : layout->fields) {
        // Bits from 132 on hold the mother ship's MMSI here, so the four dimension fields stay
        // absent instead of showing parts of that number as metres.
        if (auxiliary && bits.start >= 132) {
            continue;
        }
        message.Set(bits.field, bits.isSigned ? payload.Signed(bits.start, bits.width)
                                              : static_cast<std::int32_t>(
                                                    payload.Unsigned(bits.start, bits.width)));
    }
    for (const TextBits& text : layout->texts) {
        std::size_t width = text.width;
        if (width == 0) {
            width = payload.BitCount() - text.start;
        }
        message.Set(text.field, payload.Text(text.start, width));
    }
    // An aid to navigation's name goes on after bit 272 when it is longer than 20 characters.
    if (message.Type == 21 && payload.BitCount() >= 278 &&
        message.Text(TextField::ShipName).size() == 20) {
        message.Set(TextField::ShipName, message.Text(TextField::ShipName) +
                                             payload.Text(272, payload.BitCount() - 272));
    }
    return DecodeStatus::Decoded;
}

std::optional<double> Message::Lat() const {
    return Degrees(*this, Field::Lat, 90.0);  // 91: not available
}

std::optional<double> Message::Lon() const {
    return Degrees(*this, Field::Lon, 180.0);  // 181: not available
}

std::optional<double> Message::Speed() const {
    if (!Has(Field::Speed)) {
        return std::nullopt;
    }
    const std::int32_t raw = Raw(Field::Speed);
    // Long-range reports send whole knots in six bits, with 63 for "not available". This must be
    // tested apart from 1023, which six bits cannot reach.
    if (IsLongRange(Type)) {
        return raw == 63 ? std::nullopt : std::optional<double>(raw);
    }
    if (raw == 1023) {
        return std::nullopt;
    }
    // SAR aircraft report whole knots.
    return Type == 9 ? raw : raw / 10.0;
}

std::optional<double> Message::Course() const {
    if (!Has(Field::Course)) {
        return std::nullopt;
    }
    // Whole degrees in a long-range report, tenths elsewhere: 90 degrees is sent as 90 or as 900.
    // Values above the "not available" one are refused too, so a result is always below 360.
    const std::int32_t raw = Raw(Field::Course);
    if (IsLongRange(Type)) {
        return raw >= 360 ? std::nullopt : std::optional<double>(raw);
    }
    return raw >= 3600 ? std::nullopt : std::optional<double>(raw / 10.0);
}

std::optional<int> Message::Heading() const {
    // The comparison covers 511 as well as the other values that are no heading, 360 to 510.
    if (!Has(Field::Heading) || Raw(Field::Heading) >= 360) {
        return std::nullopt;
    }
    return Raw(Field::Heading);
}

std::optional<int> Message::Turn() const {
    // Only -128 is taken out; the other values are passed on as sent, not turned into degrees per
    // minute.
    if (!Has(Field::Turn) || Raw(Field::Turn) == -128) {
        return std::nullopt;
    }
    return Raw(Field::Turn);
}

std::optional<double> Message::Draught() const {
    if (!Has(Field::Draught)) {
        return std::nullopt;
    }
    // A raw 85 gives 8.5 metres.
    return Raw(Field::Draught) / 10.0;
}

std::optional<int> Message::Altitude() const {
    if (!Has(Field::Altitude) || Raw(Field::Altitude) == 4095) {
        return std::nullopt;
    }
    return Raw(Field::Altitude);
}

}  // namespace ais
