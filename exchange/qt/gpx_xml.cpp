/*
 * Translates between GPX documents and GpxContents using Qt's streaming XML classes. GpxReader
 * walks down the elements in one pass, from the root through routes, tracks and segments to
 * ReadPoint, which hands the raw texts to the conversion rules. Every reading method must consume
 * its element up to the end tag, because the loops above it rely on that position. GpxDocument
 * goes the other way: it first filters out records without a writable position, then writes
 * waypoints, route and track pieces in that order.
 */
#include "exchange/qt/gpx_xml.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <vector>

#include "track/track_store.h"

namespace exchange {
namespace {

constexpr auto kGpx11Namespace = "http://www.topografix.com/GPX/1/1";

std::string Utf8(QStringView text) {
    return text.toString().toStdString();
}

// Reads the document's elements in the namespace of its root, passing over all others.
class GpxReader {
  public:
    // QByteArray makes its own copy here, so the reader does not depend on the caller's buffer.
    explicit GpxReader(std::string_view bytes)
        : xml_(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))) {}

    GpxParse Read() {
        GpxParse result;
        if (xml_.readNextStartElement()) {
            if (xml_.name() != u"gpx") {
                xml_.raiseError(
                    QStringLiteral("the document is no GPX file: its first element is <%1>")
                        .arg(xml_.name()));
            } else {
                // The root's own namespace becomes the measure for all other elements, so files of
                // another GPX version, or with no namespace, are read too.
                namespace_ = xml_.namespaceUri().toString();
                ReadGpx(result.Contents);
            }
        }
        // This covers malformed XML as well as the error raised above. Whatever was collected
        // before the error is thrown away, so a caller never gets half a file.
        if (xml_.hasError()) {
            result.Error = "line " + std::to_string(xml_.lineNumber()) + ": " +
                           xml_.errorString().toStdString();
            result.Contents = {};
        }
        return result;
    }

  private:
    bool Is(QStringView name) const {
        // Comparing the namespace too keeps an extension's own <name> or <time> from being taken
        // for the GPX element.
        return xml_.name() == name && xml_.namespaceUri() == namespace_;
    }

    void ReadGpx(GpxContents& contents) {
        // readNextStartElement returns false at the end tag of the current element, which ends the
        // loop. A child that is not read must be skipped, or its children would be taken for
        // children of <gpx>.
        while (xml_.readNextStartElement()) {
            if (Is(u"wpt")) {
                // A failed point is counted in one total, shared by waypoints, route and track.
                ReadPoint(contents.Waypoints, contents.Skipped, false);
            } else if (Is(u"rte") && contents.HasRoute) {
                ++contents.RoutesLeftOut;
                xml_.skipCurrentElement();
            } else if (Is(u"rte")) {
                // Set before the entries are read, so that a route without any still counts as the
                // first and later ones are left out.
                contents.HasRoute = true;
                ReadList(u"rtept", contents.Route, contents.Skipped);
            } else if (Is(u"trk")) {
                while (xml_.readNextStartElement()) {
                    if (Is(u"trkseg")) {
                        ReadSegment(contents);
                    } else {
                        xml_.skipCurrentElement();
                    }
                }
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    // A <trkseg>'s points, as a piece of the track of its own: every segment of every track
    // starts one, so that no line joins the end of one to the start of the next.
    void ReadSegment(GpxContents& contents) {
        const std::size_t start = contents.Track.size();
        ReadList(u"trkpt", contents.Track, contents.Skipped);
        // Segments of 3, 0 and 2 points give the single break 3: the first starts at 0 and is not
        // listed, and the empty one adds no points. This keeps the indices rising, without
        // duplicates.
        if (start != 0 && contents.Track.size() > start) {
            contents.TrackBreaks.push_back(start);
        }
    }

    // The points named `point` among the children of the current element.
    void ReadList(QStringView point, std::vector<waypoints::WaypointRecord>& out,
                  std::size_t& skipped) {
        bool trackPoints = point == u"trkpt";
        while (xml_.readNextStartElement()) {
            if (Is(point)) {
                ReadPoint(out, skipped, trackPoints);
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    void ReadPoint(std::vector<waypoints::WaypointRecord>& out, std::size_t& skipped,
                   bool trackPoint) {
        // The attributes belong to the current start element and must be fetched before the loop
        // moves on to the children. A missing one gives empty text, which GpxPoint refuses.
        std::string lat = Utf8(xml_.attributes().value(QStringLiteral("lat")));
        std::string lon = Utf8(xml_.attributes().value(QStringLiteral("lon")));
        std::string name;
        std::string time;
        while (xml_.readNextStartElement()) {
            if (Is(u"name")) {
                // By default readElementText raises an error at a child element, which would
                // refuse the whole file; here the child's text is included instead.
                name = xml_.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
            } else if (Is(u"time")) {
                time = xml_.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
            } else {
                xml_.skipCurrentElement();
            }
        }
        // A track point's name takes precedence over its time. An unreadable time leaves the name
        // empty but keeps the point.
        if (trackPoint && name.empty()) {
            name = LabelFromGpxTime(time).value_or("");
        }
        if (std::optional<waypoints::WaypointRecord> record = GpxPoint(lat, lon, name)) {
            out.push_back(*record);
        } else if (!xml_.hasError()) {
            ++skipped;
        }
    }

    QXmlStreamReader xml_;
    QString namespace_;
};

void WritePoint(QXmlStreamWriter& xml, const char* element, const waypoints::WaypointRecord& record,
                bool withTime) {
    xml.writeStartElement(QString::fromLatin1(element));
    xml.writeAttribute(QStringLiteral("lat"), QString::fromStdString(GpxNumber(record.Lat)));
    xml.writeAttribute(QStringLiteral("lon"), QString::fromStdString(GpxLongitude(record.Lon)));
    std::string name = record.TrimmedName();
    if (withTime) {
        // The label is written as <time> and again as <name>, so that it comes back unchanged on
        // reading. GPX prescribes the order of a point's children, with <time> before <name>.
        if (std::optional<std::string> time = GpxTimeFromLabel(name)) {
            xml.writeTextElement(QStringLiteral("time"), QString::fromStdString(*time));
        }
    }
    if (!name.empty()) {
        xml.writeTextElement(QStringLiteral("name"), QString::fromStdString(name));
    }
    xml.writeEndElement();
}

// The writable records of `records`; the others are counted in `skipped`.
std::vector<waypoints::WaypointRecord> Writable(
    const std::vector<waypoints::WaypointRecord>& records, std::size_t& skipped) {
    std::vector<waypoints::WaypointRecord> writable;
    for (const waypoints::WaypointRecord& record : records) {
        if (GpxWritable(record)) {
            writable.push_back(record);
        } else {
            ++skipped;
        }
    }
    return writable;
}

// The writable points of the track, one list for each piece that keeps any.
std::vector<std::vector<waypoints::WaypointRecord>> TrackPieces(const GpxContents& contents,
                                                                std::size_t& skipped) {
    std::vector<std::vector<waypoints::WaypointRecord>> pieces;
    track::PieceStarts starts(contents.TrackBreaks);
    std::vector<waypoints::WaypointRecord> piece;
    for (std::size_t i = 0; i < contents.Track.size(); ++i) {
        // The break is handled before the point itself is tested, so it holds even when its first
        // point is left out. With four points, a break at 2 and point 2 unwritable, the pieces are
        // {0, 1} and {3}.
        if (starts.At(i) && !piece.empty()) {
            pieces.push_back(std::move(piece));
            // A moved-from vector has no specified content; clearing it gives a definite empty
            // start.
            piece.clear();
        }
        if (GpxWritable(contents.Track[i])) {
            piece.push_back(contents.Track[i]);
        } else {
            ++skipped;
        }
    }
    // The last piece has no break after it and is stored here.
    if (!piece.empty()) {
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace

GpxParse ParseGpx(std::string_view bytes) {
    return GpxReader(bytes).Read();
}

std::string GpxDocument(const GpxContents& contents, std::size_t& skipped) {
    // Reset once, then added up over the three lists below.
    skipped = 0;
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    // Must come before the root element is started, so that the declaration lands on <gpx> and
    // applies to everything inside it.
    xml.writeDefaultNamespace(QString::fromLatin1(kGpx11Namespace));
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("VOYAGO"));
    for (const waypoints::WaypointRecord& record : Writable(contents.Waypoints, skipped)) {
        WritePoint(xml, "wpt", record, false);
    }
    std::vector<waypoints::WaypointRecord> route = Writable(contents.Route, skipped);
    // A route with no writable entry is left out entirely, so importing the file again does not
    // clear the route list.
    if (!route.empty()) {
        xml.writeStartElement(QStringLiteral("rte"));
        for (const waypoints::WaypointRecord& record : route) {
            WritePoint(xml, "rtept", record, false);
        }
        xml.writeEndElement();
    }
    std::vector<std::vector<waypoints::WaypointRecord>> pieces = TrackPieces(contents, skipped);
    // Each piece holds at least one point, so neither an empty <trk> nor an empty <trkseg> is
    // written.
    if (!pieces.empty()) {
        xml.writeStartElement(QStringLiteral("trk"));
        for (const std::vector<waypoints::WaypointRecord>& piece : pieces) {
            xml.writeStartElement(QStringLiteral("trkseg"));
            for (const waypoints::WaypointRecord& record : piece) {
                WritePoint(xml, "trkpt", record, true);
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes.toStdString();
}

}  // namespace exchange
