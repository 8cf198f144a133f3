// Any text as a scene file and as a template (the input is written to both, so a scene can use itself
// as a template and templates can nest): the loader never crashes, hangs or overflows its stack, and
// either builds objects or refuses with a message.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TestTypes.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
  Setup() {
    ih::SetLogToStderr(false);
    ih::test::RegisterTestTypes();
    folder = fs::temp_directory_path() / ("ih-fuzz-scene-" + std::to_string(::getpid()));
    fs::create_directories(folder / "scenes");
    fs::create_directories(folder / "templates");
    // A fixed template for inputs to use beside their own.
    std::ofstream(folder / "templates" / "Crate.json")
        << R"({"name":"Crate","components":[{"type":"Everything","other":"lid"}],)"
           R"("children":[{"id":"lid","name":"Lid","components":[{"type":"Recorder"}]}]})";
    ih::RuntimeOptions options;
    options.assetDir = folder;
    runtime = std::make_unique<ih::Runtime>(options);
  }
  ~Setup() {
    runtime.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  fs::path folder;
  std::unique_ptr<ih::Runtime> runtime;
};

void Write(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  Write(setup.folder / "scenes" / "Fuzz.json", data, size);
  Write(setup.folder / "templates" / "Fuzz.json", data, size);
  ih::LogCapture quiet;
  ih::SceneLoader loader(*setup.runtime);  // a fresh loader: templates are cached per loader
  std::vector<std::unique_ptr<ih::GameObject>> built;
  std::string error;
  if (!loader.BuildScene("Fuzz", built, error) && (error.empty() || !built.empty())) std::abort();
  built.clear();
  error.clear();
  if (!loader.BuildTemplate("Fuzz", built, error) && (error.empty() || !built.empty())) std::abort();
  return 0;
}
