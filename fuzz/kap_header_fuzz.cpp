// KAP headers and the first bytes of chart files: any bytes. A name read must be a part of the
// header before its Ctrl-Z, without blanks at its ends; telling a chart file from a
// georeferenced chart must not depend on more than the name and the bytes given.
#include <cstdint>
#include <string_view>

#include "chart/kap_header.h"
#include "chart/picture_formats.h"
#include "fuzz/fuzz_check.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    if (const auto name = chart::KapChartName(head)) {
        const std::string_view text = head.substr(0, head.find('\x1a'));
        Check(!name->empty(), "a name is not empty");
        Check(name->front() != ' ' && name->back() != ' ', "a name has no blanks at its ends");
        Check(name->find(',') == std::string::npos, "a name is one field");
        Check(name->find_first_of("\r\n") == std::string::npos, "a name is on one line");
        Check(text.find(*name) != std::string_view::npos, "a name comes from the header");
    }
    const chart::Bytes bytes(data, size);
    Check(!chart::IsGeoreferencedChart("chart.CHT", bytes), "a .CHT is always a chart file");
    chart::IsGeoreferencedChart("chart.kap", bytes);
    return 0;
}
