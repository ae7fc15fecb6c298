/*
 * Keeps one entry per MMSI and merges each decoded message into it. Take finds or creates the
 * entry, sets its kind and time, then adds whatever static data, position and status the message
 * carries, so that an entry fills up over several messages. The map is kept small by Expire, which
 * goes by age, and by Entry, which removes one target when the table is full.
 */
#include "ais/targets.h"

namespace ais {
namespace {

TargetKind KindOf(int type) {
    switch (type) {
        case 4:
            return TargetKind::BaseStation;
        case 9:
            return TargetKind::Aircraft;
        case 18:
        case 19:
        case 24:
            return TargetKind::ClassB;
        case 21:
            return TargetKind::AidToNavigation;
        default:
            return TargetKind::ClassA;
    }
}

// A field missing from this message keeps the value from an earlier one.
template <typename T>
void Keep(std::optional<T>& kept, const std::optional<T>& heard) {
    if (heard) {
        kept = heard;
    }
}

void TakeStatic(const Message& m, Target& t) {
    // An empty name or call sign does not wipe a known one, but an empty destination replaces the
    // old.
    if (m.Has(TextField::ShipName) && !m.Text(TextField::ShipName).empty()) {
        t.Name = m.Text(TextField::ShipName);
    }
    if (m.Has(TextField::CallSign) && !m.Text(TextField::CallSign).empty()) {
        t.CallSign = m.Text(TextField::CallSign);
    }
    if (m.Has(TextField::Destination)) {
        t.Destination = m.Text(TextField::Destination);
    }
    Keep(t.ShipType, m.Number(Field::ShipType));
    Keep(t.ToBow, m.Number(Field::ToBow));
    Keep(t.ToStern, m.Number(Field::ToStern));
    Keep(t.ToPort, m.Number(Field::ToPort));
    Keep(t.ToStarboard, m.Number(Field::ToStarboard));
}

}  // namespace

std::string Target::Label() const {
    return Name.empty() ? std::to_string(Mmsi) : Name;
}

Target& TargetTable::Entry(std::uint32_t mmsi, double now) {
    auto found = targets_.find(mmsi);
    if (found != targets_.end()) {
        return found->second;
    }
    // Room is made before the insertion, so the table never exceeds kMaxTargets and the new target
    // cannot be the one removed.
    if (targets_.size() >= kMaxTargets) {
        auto oldest = targets_.begin();
        for (auto it = targets_.begin(); it != targets_.end(); ++it) {
            if (it->second.LastHeard < oldest->second.LastHeard) {
                oldest = it;
            }
        }
        targets_.erase(oldest);
    }
    Target& target = targets_[mmsi];
    target.Mmsi = mmsi;
    target.LastHeard = now;
    return target;
}

bool TargetTable::Take(const Message& m, double now) {
    if (m.Own || m.Mmsi() == 0) {
        return false;
    }
    Target& t = Entry(m.Mmsi(), now);
    // Static data (5, 24) says nothing about the kind of station beyond class A or B.
    if (m.Type != 5 && m.Type != 24) {
        t.Kind = KindOf(m.Type);
    } else if (m.Type == 24) {
        t.Kind = TargetKind::ClassB;
    }
    // Entry stamps only a new target; one already known gets its time here.
    t.LastHeard = now;
    TakeStatic(m, t);
    // A report without a position leaves the old one, which is not carried on as new.
    const std::optional<double> lat = m.Lat();
    const std::optional<double> lon = m.Lon();
    if (lat && lon) {
        t.Lat = lat;
        t.Lon = lon;
        t.PositionTime = now;
        // Assigned without Keep: a speed, course or heading missing from this report is cleared,
        // so that an old one is not paired with the new position.
        t.Sog = m.Speed();
        t.Cog = m.Course();
        t.Heading = m.Heading();
    }
    Keep(t.Status, m.Number(Field::Status));
    return true;
}

void TargetTable::Expire(double now) {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (now - it->second.LastHeard > kRemovedAfter) {
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

const Target* TargetTable::Find(std::uint32_t mmsi) const {
    auto found = targets_.find(mmsi);
    return found == targets_.end() ? nullptr : &found->second;
}

}  // namespace ais
