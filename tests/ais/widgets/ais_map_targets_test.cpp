// The AIS targets on the chart window and the tracksheet: a dangerous target is found red by its
// pixels at its place, a harmless one is not red, and "Show &AIS targets" off draws none.
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

#include "app/app_context.h"
#include "chart/chart_record.h"
#include "chart/projection.h"
#include "chart/widgets/chart_window.h"
#include "tests/tools/ais_encoder.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/picture_files.h"
#include "ui/scripted_dialogs.h"

namespace {

// A class A vessel at (lat, lon) on `courseTenths` at `knotsTenths`.
std::string Vessel(std::uint32_t mmsi, double lat, double lon, int knotsTenths, int courseTenths) {
    return tools_test::ClassAPosition(mmsi, lat, lon, knotsTenths, courseTenths);
}

// Red pixels of the composed picture within `radius` of `at`.
int RedPixelsNear(const QImage& picture, QPointF at, int radius) {
    int red = 0;
    for (int y = static_cast<int>(at.y()) - radius; y <= static_cast<int>(at.y()) + radius; ++y) {
        for (int x = static_cast<int>(at.x()) - radius; x <= static_cast<int>(at.x()) + radius;
             ++x) {
            if (!picture.rect().contains(x, y)) {
                continue;
            }
            const QColor c = picture.pixelColor(x, y);
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    }
    return red;
}

}  // namespace

class AisMapTargetsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    ui::ScriptedDialogs dialogs_;
    std::unique_ptr<app::AppContext> context_;
    chart::ChartRecord record_;

    // The own vessel at 52.6 N 4.5 E heading north at 10 knots; a vessel 2 nm ahead coming south
    // (dangerous) and one 2 nm to the east going east (harmless).
    void Traffic() {
        context_->labels.inputlab = "GPS";
        context_->labels.datum = "01-01-27";
        context_->labels.tijd = "12:00:00";
        context_->assembler.Append(
            "$GPRMC,120000,A,5236.000,N,00430.000,E,10.0,0.0,010127,,*2F\r\n");
        context_->assembler.Append(Vessel(244000001, 52.6 + 2.0 / 60, 4.5, 100, 1800));
        context_->assembler.Append(Vessel(244000002, 52.6, 4.5 + 2.0 / 60 / 0.6, 100, 900));
        context_->assembler.AssembleSentences();
        context_->TickAis();
        QVERIFY(context_->ais.Watch().Alarming());
    }

  private slots:
    void init() {
        context_ = std::make_unique<app::AppContext>();
        QImage picture(1600, 1400, QImage::Format_RGB32);
        picture.fill(QColor(200, 225, 255));
        const QString path = dir_.filePath(QStringLiteral("COAST.BMP"));
        ui::SaveBitmapFile(picture, path);
        record_.SetDescription("Test coast");
        record_.RefLat = 53.0f;
        record_.RefLon = 3.83333325f;
        record_.RefX = 210.0f;
        record_.RefY = 271.022827f;
        record_.Scale = 13.1000013f;
        record_.BitmapPath = path.toStdString();
        const std::string chartFile = dir_.filePath(QStringLiteral("COAST.CHT")).toStdString();
        chart::WriteChartFile(chartFile, record_);
        chart::LoadChartFile(context_->chart, chartFile, {});
    }

    void chartWindowDrawsTheDangerousTargetRed() {
        Traffic();
        chart::ChartWindow window(*context_, dialogs_);
        window.resize(1000, 800);
        window.show();
        window.DrawTargets();
        const auto at = [this](double lat, double lon) {
            const chart::PicturePoint p = chart::GeoToChart(
                chart::FrameOfRecord(record_), {static_cast<float>(lat), static_cast<float>(lon)});
            return QPointF(p.x, p.y);
        };
        const QImage shown = window.Picture().Composite();
        QVERIFY(RedPixelsNear(shown, at(52.6 + 2.0 / 60, 4.5), 6) > 10);
        QCOMPARE(RedPixelsNear(shown, at(52.6, 4.5 + 2.0 / 60 / 0.6), 6), 0);
        QCOMPARE(window.TargetSymbols().size(), std::size_t{2});

        context_->settings.ShowChartAis = false;
        window.DrawTargets();
        QVERIFY(window.Picture().Marks().empty());
        QCOMPARE(RedPixelsNear(window.Picture().Composite(), at(52.6 + 2.0 / 60, 4.5), 6), 0);
    }

    void tracksheetDrawsTheDangerousTargetRedAhead() {
        Traffic();
        track::TracksheetWindow window(
            {context_->settings, context_->nav, context_->labels, context_->requests,
             context_->waypoints, context_->routes, context_->tracks, context_->goLeg, nullptr,
             nullptr, &context_->ais},
            dialogs_);
        window.resize(800, 600);
        window.show();
        window.DrawTargets();
        QCOMPARE(window.Picture().Marks().size(), std::size_t{2});
        // The dangerous one is first in the watch's order and straight above the vessel.
        const QPolygonF& outline = window.Picture().Marks().front().outline;
        const QPointF centre = outline.boundingRect().center();
        const QImage shown = window.Picture().Composite();
        QVERIFY(RedPixelsNear(shown, centre, 6) > 10);
        const QPointF other = window.Picture().Marks().back().outline.boundingRect().center();
        QCOMPARE(RedPixelsNear(shown, other, 6), 0);
        // The window paints them too, straight over the sheet.
        const QImage painted = window.Picture().viewport()->grab().toImage();
        const QPointF inView = centre - QPointF(window.Picture().ScrollPixels());
        QVERIFY(RedPixelsNear(painted, inView * painted.devicePixelRatio(), 6) > 10);
        QVERIFY(other.x() > centre.x());  // the harmless one lies to the east
        QVERIFY(qAbs(centre.x() - shown.width() / 2.0) < shown.width() / 4.0);
    }
};

QTEST_MAIN(AisMapTargetsTest)
#include "ais_map_targets_test.moc"
