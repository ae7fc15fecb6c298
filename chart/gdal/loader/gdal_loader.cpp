/*
 * Forwards RasterFile and ImportChart through a table of function pointers obtained from a shared
 * library. The first call that needs the table searches for the library and loads it; the outcome,
 * good or bad, is kept for the rest of the run, so a failed load is not tried again. Each open
 * raster pairs the module's opaque handle with the table, and destroying it passes the handle back
 * to the module's close function.
 */
#include <dlfcn.h>

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "chart/gdal/chart_import.h"
#include "chart/gdal/module/gdal_module.h"
#include "chart/gdal/raster_file.h"

// The program's side of chart/gdal/: the same RasterFile and ImportChart, served by
// libvoyago_gdal.so, which is loaded (and GDAL with it) the first time a georeferenced chart is
// opened, so that start-up does not load GDAL and its libraries. The module is looked for beside
// the executable (the build folder), then in ../lib/voyago/ (the installed tree).
namespace chart::gdal {
namespace {

struct LoadedModule {
    const module::Functions* functions = nullptr;
    std::string error;  // why it could not be loaded
};

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

LoadedModule Load() {
    const std::filesystem::path folder = ExecutableFolder();
    std::string error = "not found";
    // An absent candidate leaves `error` alone. If the first file exists but fails to load and the
    // second is missing, the first one's reason is what gets reported.
    for (const std::filesystem::path& candidate :
         {folder / module::kFileName, folder / ".." / "lib" / "voyago" / module::kFileName}) {
        if (!std::filesystem::exists(candidate)) {
            continue;
        }
        // Loaded once for the program's lifetime, never closed.
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        // RTLD_NOW resolves the function symbols during loading, so an unresolved one is reported
        // here and not at a later call. RTLD_LOCAL keeps the module's symbols, which include its
        // own RasterFile, out of the global scope.
        if (handle == nullptr) {
            // Fetched once into a variable, because dlerror clears its message when read.
            const char* reason = dlerror();
            error = reason != nullptr ? reason : "cannot be loaded";
            continue;
        }
        auto entry = reinterpret_cast<module::EntryFunction>(dlsym(handle, module::kEntryName));
        const module::Functions* functions = entry != nullptr ? entry() : nullptr;
        // The version is compared before any function pointer is used, since a table of another
        // version may be laid out differently.
        if (functions == nullptr || functions->version != module::kTableVersion) {
            error = candidate.string() + " is not this program's GDAL module";
            continue;
        }
        return {functions, {}};
    }
    return {nullptr, error};
}

// The function-local static makes Load run once, even when several threads arrive together.
const LoadedModule& Module() {
    static const LoadedModule loaded = Load();
    return loaded;
}

}  // namespace

// Owns one module raster. Copying is disabled because two copies would close the same handle
// twice.
struct RasterFile::Impl {
    const module::Functions* functions;
    void* raster;
    Impl(const module::Functions* f, void* r) : functions(f), raster(r) {}
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { functions->close(raster); }
};

std::optional<RasterFile> RasterFile::Open(const std::filesystem::path& path,
                                           const PictureLimits& limits) {
    const module::Functions* functions = Module().functions;
    // The load error is dropped here, so a missing module looks like an unreadable file;
    // ImportChart is where the reason reaches the caller.
    if (functions == nullptr) {
        return std::nullopt;
    }
    void* raster = functions->open(path, limits);
    if (raster == nullptr) {
        return std::nullopt;
    }
    return RasterFile(std::make_unique<Impl>(functions, raster));
}

RasterFile::RasterFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defaulted here, where Impl is a complete type. A moved-from
// RasterFile has a null impl_, so its other methods must not be called.
RasterFile::RasterFile(RasterFile&&) noexcept = default;
RasterFile& RasterFile::operator=(RasterFile&&) noexcept = default;
RasterFile::~RasterFile() = default;

PixelSize RasterFile::Size() const {
    return impl_->functions->size(impl_->raster);
}
bool RasterFile::IsPalette() const {
    return impl_->functions->isPalette(impl_->raster);
}
std::string RasterFile::Name() const {
    return impl_->functions->name(impl_->raster);
}
Georeferencing RasterFile::Georef() const {
    return impl_->functions->georef(impl_->raster);
}

bool RasterFile::ToWgs84(std::span<GeoSample> samples) const {
    return impl_->functions->toWgs84(impl_->raster, samples);
}

std::vector<std::uint32_t> RasterFile::Palette() const {
    return impl_->functions->palette(impl_->raster);
}

bool RasterFile::ReadIndices(std::uint8_t* pixels, std::size_t bytesPerLine) const {
    return impl_->functions->readIndices(impl_->raster, pixels, bytesPerLine);
}

bool RasterFile::ReadArgb(std::uint32_t* pixels, std::size_t bytesPerLine) const {
    return impl_->functions->readArgb(impl_->raster, pixels, bytesPerLine);
}

ChartImport ImportChart(const std::filesystem::path& path, const PictureLimits& limits) {
    const LoadedModule& loaded = Module();
    if (loaded.functions == nullptr) {
        ChartImport refused;
        refused.status = ImportStatus::Unreadable;
        refused.message = path.filename().string() +
                          " cannot be opened: georeferenced charts need " + module::kFileName +
                          ": " + loaded.error;
        return refused;
    }
    // The whole import runs inside the module, so no raster handle crosses over for it.
    return loaded.functions->importChart(path, limits);
}

}  // namespace chart::gdal
