#pragma once

#include "chart/chart_view.h"

// A chart window showing the linear sample chart (IJmuiden to Egmond, 40 px a minute, 52°40'N
// 4°20'E at pixel 160, 150) at 15 twips a pixel, as loading it leaves the window.
namespace chart_test {

inline chart::CurrentChart LinearSample() {
    chart::CurrentChart current;
    current.Record.SetDescription("IJmuiden to Egmond sample");
    current.Record.RefLat = 52.6666679f;
    current.Record.RefLon = 4.33333349f;
    current.Record.RefX = 160.0f;
    current.Record.RefY = 150.0f;
    current.Record.Scale = -40.0f;
    current.Record.BitmapPath = "chartB-linear.png";
    current.FilePath = "/charts/chartB-linear.CHT";
    return current;
}

// The sample picture, 1200 x 900 pixels.
inline constexpr chart::PictureSize kSamplePicture{1200.0f * 15, 900.0f * 15};

inline chart::ChartView LoadedView(const chart::CurrentChart& current = LinearSample()) {
    chart::ChartView view;
    chart::AnchorAtReference(view, current, 1.0f);
    return view;
}

// A position of the sample chart: minutes north of 52°N and east of 4°E.
inline nav::Position At(double minutesLat, double minutesLon) {
    return {static_cast<float>(52.0 + minutesLat / 60.0),
            static_cast<float>(4.0 + minutesLon / 60.0)};
}

// Where the linear sample puts a position, in twips: 600 twips a minute from 52°40'N 4°20'E at
// (2400, 2250).
inline chart::PicturePoint SampleTwips(double minutesLat, double minutesLon) {
    return {static_cast<float>(2400.0 + (minutesLon - 20.0) * 600.0),
            static_cast<float>(2250.0 - (minutesLat - 40.0) * 600.0)};
}

}  // namespace chart_test
