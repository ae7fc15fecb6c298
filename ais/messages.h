#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "ais/payload.h"

// The AIS messages VOYAGO reads: position reports of class A (types 1, 2, 3) and class B (18,
// 19), base stations (4), static and voyage data (5), SAR aircraft (9), aids to navigation (21),
// class B static data (24, parts A and B) and long-range positions (27). Each type's layout is
// one table of fields (start bit, width, sign) read by one reader; a field the type does not
// carry is absent, and a field that carries its "not available" value reads as nullopt.
namespace ais {

// The numeric fields, under gpsd's names where it has them.
enum class Field : std::uint8_t {
    Repeat,
    Mmsi,
    Status,
    Turn,
    Speed,
    Accuracy,
    Lon,
    Lat,
    Course,
    Heading,
    Second,
    Maneuver,
    Raim,
    ShipType,
    ToBow,
    ToStern,
    ToPort,
    ToStarboard,
    Epfd,
    EtaMonth,
    EtaDay,
    EtaHour,
    EtaMinute,
    Draught,
    Imo,
    AisVersion,
    Dte,
    Altitude,
    AidType,
    OffPosition,
    VirtualAid,
    PartNo,
    Model,
    Serial,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Gnss,
    Count
};

enum class TextField : std::uint8_t { ShipName, CallSign, Destination, VendorId, Count };

inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Count);
inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextField::Count);

struct Message {
    int Type = 0;
    bool Own = false;  // from !AIVDO: the own station

    bool Has(Field field) const { return has_[Index(field)]; }
    std::int32_t Raw(Field field) const { return raw_[Index(field)]; }
    bool Has(TextField field) const { return hasText_[static_cast<std::size_t>(field)]; }
    const std::string& Text(TextField field) const {
        return text_[static_cast<std::size_t>(field)];
    }

    std::uint32_t Mmsi() const { return static_cast<std::uint32_t>(Raw(Field::Mmsi)); }
    // Degrees, north and east positive; nullopt for "not available" (91, 181) or out of range.
    std::optional<double> Lat() const;
    std::optional<double> Lon() const;
    // Knots; nullopt for "not available" (102.3 kn of class A and B).
    std::optional<double> Speed() const;
    // Degrees true; nullopt for "not available" (360).
    std::optional<double> Course() const;
    // Degrees true; nullopt for "not available" (511).
    std::optional<int> Heading() const;
    // The rate of turn as sent (-127 to 127; gpsd's `turn`); nullopt for -128.
    std::optional<int> Turn() const;
    // Metres; the static message's tenths.
    std::optional<double> Draught() const;
    // Metres; nullopt for "not available" (4095).
    std::optional<int> Altitude() const;
    // A field the type carries, as sent; nullopt otherwise.
    std::optional<std::int32_t> Number(Field field) const {
        return Has(field) ? std::optional<std::int32_t>(Raw(field)) : std::nullopt;
    }

    // For the reader: stores one field.
    void Set(Field field, std::int32_t value) {
        raw_[Index(field)] = value;
        has_.set(Index(field));
    }
    void Set(TextField field, std::string text) {
        text_[static_cast<std::size_t>(field)] = std::move(text);
        hasText_.set(static_cast<std::size_t>(field));
    }

  private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    std::array<std::int32_t, kFieldCount> raw_{};
    std::bitset<kFieldCount> has_;
    std::array<std::string, kTextCount> text_;
    std::bitset<kTextCount> hasText_;
};

enum class DecodeStatus {
    Decoded,
    NotUsed,  // a type that is not read here
    Short,    // fewer bits than the type's layout
};

// Reads a joined payload into `message` (whose Own the caller sets).
DecodeStatus DecodeMessage(const Payload& payload, Message& message);

}  // namespace ais
