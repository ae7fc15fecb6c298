/*
 * Turns a decoded AIS message, or the receiver's totals, into one JSON object on a line of its own
 * in the output buffer. For a message, WriteAisLine writes the identity first, then passes the
 * same JsonWriter to the helpers for motion, times and texts, with the table of plain fields
 * between them, so the order of the calls is the order of the keys. The helpers write into an
 * object that is already open and leave closing it to the caller.
 */
#include "tools/ais_json.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/json_writer.h"

namespace tools {
namespace {

using ais::Field;
using ais::Message;
using ais::TextField;

enum class Shown { Number, Bool };

// One row of the table below: the field to look up, the key to write it under, and whether its raw
// integer goes out as a number or as a truth value, where anything but 0 is true.
struct PlainField {
    Field field;
    JsonName name;
    Shown shown = Shown::Number;
};

// The fields written as sent, in this order after the position and motion.
const PlainField kPlainFields[] = {
    {Field::Second, "second"},
    {Field::Maneuver, "maneuver"},
    {Field::Raim, "raim", Shown::Bool},
    {Field::Imo, "imo"},
    {Field::AisVersion, "ais_version"},
    {Field::ShipType, "shiptype"},
    {Field::ToBow, "to_bow"},
    {Field::ToStern, "to_stern"},
    {Field::ToPort, "to_port"},
    {Field::ToStarboard, "to_starboard"},
    {Field::Epfd, "epfd"},
    {Field::Dte, "dte"},
    {Field::AidType, "aid_type"},
    {Field::OffPosition, "off_position", Shown::Bool},
    {Field::VirtualAid, "virtual_aid", Shown::Bool},
    {Field::PartNo, "partno"},
    {Field::Model, "model"},
    {Field::Serial, "serial"},
    {Field::Gnss, "gnss", Shown::Bool},
};

// The key is written even without a value, so a reader can tell a field sent as not available
// (null) from one that the message does not carry. Callers therefore test Has first.
template <typename T>
void Optional(JsonWriter& json, JsonName name, const std::optional<T>& value, int decimals) {
    json.Key(name);
    if (value) {
        json.Fixed(static_cast<double>(*value), decimals);
    } else {
        json.Null();
    }
}

// gpsd's rate of turn: degrees per minute from the square law, or the two "more than 5 degrees
// in 30 seconds" values without a rate.
void WriteTurn(JsonWriter& json, const Message& m) {
    const std::optional<int> turn = m.Turn();
    json.Key("turn");
    if (!turn) {
        json.Null();
    } else if (*turn == 127) {
        json.String("fastright");
    } else if (*turn == -127) {
        json.String("fastleft");
    } else {
        // Undoes the square law: a turn of 20 gives 20 / 4.733, about 4.23, and squared about 17.9
        // degrees per minute. Squaring loses the sign, so it is put back for values below 0.
        double rate = *turn / 4.733;
        rate *= rate;
        json.Fixed(*turn < 0 ? -rate : rate, 0);
    }
}

void WriteMotion(JsonWriter& json, const Message& m) {
    if (m.Has(Field::Status)) {
        json.Field("status", static_cast<int64_t>(m.Raw(Field::Status)));
    }
    if (m.Has(Field::Turn)) {
        WriteTurn(json, m);
    }
    if (m.Has(Field::Speed)) {
        Optional(json, "speed", m.Speed(), 1);
    }
    if (m.Has(Field::Accuracy)) {
        json.Field("accuracy", m.Raw(Field::Accuracy) != 0);
    }
    if (m.Has(Field::Lon)) {
        // Type 27 is the long-range report, whose position comes in tenths of a minute, about
        // 0.0017 degrees, so four decimals are enough for it.
        const int decimals = m.Type == 27 ? 4 : 6;
        Optional(json, "lon", m.Lon(), decimals);
        Optional(json, "lat", m.Lat(), decimals);
    }
    if (m.Has(Field::Course)) {
        Optional(json, "course", m.Course(), 1);
    }
    if (m.Has(Field::Heading)) {
        Optional(json, "heading", m.Heading(), 0);
    }
    if (m.Has(Field::Altitude)) {
        Optional(json, "alt", m.Altitude(), 0);
    }
}

void WriteTimes(JsonWriter& json, const Message& m) {
    char text[32];
    if (m.Has(Field::Year)) {
        // With a four-digit year this takes 20 characters and the closing zero, which fits the 32
        // bytes of the buffer; snprintf would cut a longer text at that size.
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", m.Raw(Field::Year),
                      m.Raw(Field::Month), m.Raw(Field::Day), m.Raw(Field::Hour),
                      m.Raw(Field::Minute), m.Raw(Field::Second));
        json.Field("timestamp", std::string_view(text));
    }
    if (m.Has(Field::EtaMonth)) {
        std::snprintf(text, sizeof text, "%02d-%02dT%02d:%02dZ", m.Raw(Field::EtaMonth),
                      m.Raw(Field::EtaDay), m.Raw(Field::EtaHour), m.Raw(Field::EtaMinute));
        json.Field("eta", std::string_view(text));
    }
    if (m.Has(Field::Draught)) {
        Optional(json, "draught", m.Draught(), 1);
    }
}

void WriteTexts(JsonWriter& json, const Message& m) {
    if (m.Has(TextField::ShipName)) {
        // Type 21 reports an aid to navigation, not a ship, so the same text field goes out under
        // another key.
        json.Key(m.Type == 21 ? JsonName("name") : JsonName("shipname"));
        json.String(m.Text(TextField::ShipName));
    }
    if (m.Has(TextField::CallSign)) {
        json.Field("callsign", m.Text(TextField::CallSign));
    }
    if (m.Has(TextField::Destination)) {
        json.Field("destination", m.Text(TextField::Destination));
    }
    if (m.Has(TextField::VendorId)) {
        json.Field("vendorid", m.Text(TextField::VendorId));
    }
}

}  // namespace

void WriteAisLine(OutputBuffer& out, const Message& m,
                  const std::optional<ais::Approach>& approach) {
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("class", "AIS");
    json.Field("type", static_cast<int64_t>(m.Type));
    json.Field("repeat", static_cast<int64_t>(m.Raw(Field::Repeat)));
    json.Field("mmsi", static_cast<int64_t>(m.Mmsi()));
    // Written just when true: a line without this key means false.
    if (m.Own) {
        json.Field("own", true);
    }
    WriteMotion(json, m);
    for (const PlainField& plain : kPlainFields) {
        if (m.Type == 4 && plain.field == Field::Second) {
            continue;  // in the time stamp
        }
        if (m.Has(plain.field)) {
            if (plain.shown == Shown::Bool) {
                json.Field(plain.name, m.Raw(plain.field) != 0);
            } else {
                json.Field(plain.name, static_cast<int64_t>(m.Raw(plain.field)));
            }
        }
    }
    WriteTimes(json, m);
    WriteTexts(json, m);
    if (approach) {
        json.Key("cpa");
        json.Fixed(approach->cpa, 3);
        json.Key("tcpa");
        json.Fixed(approach->tcpa, 2);
    }
    json.EndObject();
    out.EndLine();
}

void WriteAisSummary(OutputBuffer& out, const ais::ReceiverCounters& c,
                     const ais::JoinCounters& fragments) {
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("sentences", c.Sentences);
    json.Field("bad_checksum", c.BadChecksum);
    json.Field("not_ais", c.NotAis);
    json.Field("fragments_discarded", fragments.Discarded);
    json.Field("malformed", fragments.Malformed);
    json.Field("messages", c.Messages);
    json.Field("not_used", c.NotUsed);
    json.Field("short", c.Short);
    json.Key("types");
    json.BeginObject();
    // The keys are looked up by type number, 0 to 27. The loop runs to the size of ByType, so that
    // array must not grow beyond these 28 names without new ones being added here.
    static constexpr JsonName kTypeNames[] = {
        "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13",
        "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27"};
    for (std::size_t type = 0; type < c.ByType.size(); ++type) {
        // Types with no messages are left out, so "types" is an empty object when nothing was
        // counted.
        if (c.ByType[type] != 0) {
            json.Field(kTypeNames[type], c.ByType[type]);
        }
    }
    json.EndObject();
    json.EndObject();
    out.EndLine();
}

}  // namespace tools
