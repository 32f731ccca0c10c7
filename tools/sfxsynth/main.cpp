// sfxsynth: renders every sound effect and music track of the game into a folder, as 16-bit WAV
// files plus index.json. Output depends only on this program, so the build reruns it only when
// the program changes.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "sfxsynth/catalog.h"
#include "sfxsynth/wav.h"

namespace {

struct Baked {
  double seconds = 0.0;
  std::string error;
};

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's sound effects and music"};
  std::string outDir;
  std::vector<std::string> only;
  bool list = false;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  app.add_option("--out", outDir, "folder for the .wav files and index.json");
  app.add_option("--only", only, "render just these clips (index.json is not written)");
  app.add_flag("--list", list, "print the clip names and exit");
  app.add_option("--jobs", jobs, "clips rendered at once")->check(CLI::Range(1u, 256u));
  CLI11_PARSE(app, argc, argv);

  const auto& catalog = sfxsynth::Catalog();
  if (list) {
    for (const auto& clip : catalog) std::cout << clip.name << (clip.loop ? "\tloop\n" : "\n");
    return 0;
  }
  if (outDir.empty()) {
    std::cerr << "sfxsynth: --out is required\n";
    return 2;
  }
  std::vector<const sfxsynth::ClipSpec*> todo;
  for (const auto& clip : catalog) {
    if (only.empty() || std::find(only.begin(), only.end(), clip.name) != only.end()) {
      todo.push_back(&clip);
    }
  }
  if (todo.size() != (only.empty() ? catalog.size() : only.size())) {
    std::cerr << "sfxsynth: unknown clip name in --only\n";
    return 2;
  }

  const std::filesystem::path dir(outDir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "sfxsynth: cannot create " << dir << ": " << ec.message() << "\n";
    return 1;
  }

  // Clips are independent and each is deterministic, so rendering order does not matter.
  // Songs go first: they are the longest, and starting them early keeps every core busy.
  std::vector<size_t> order(todo.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return todo[a]->loop && !todo[b]->loop; });
  std::vector<Baked> results(todo.size());
  std::atomic<size_t> next{0};
  const auto worker = [&] {
    for (size_t k; (k = next.fetch_add(1)) < order.size();) {
      const size_t i = order[k];
      try {
        const sfxsynth::Buffer buffer = todo[i]->render();
        results[i].seconds = buffer.Seconds();
        if (!WriteFile(dir / (todo[i]->name + ".wav"), sfxsynth::EncodeWav(buffer))) {
          results[i].error = "cannot write";
        }
      } catch (const std::exception& e) {
        results[i].error = e.what();
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::min<size_t>(jobs, todo.size()); ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();

  bool ok = true;
  nlohmann::json clips = nlohmann::json::object();
  for (size_t i = 0; i < todo.size(); ++i) {
    if (!results[i].error.empty()) {
      std::cerr << "sfxsynth: " << todo[i]->name << ": " << results[i].error << "\n";
      ok = false;
      continue;
    }
    clips[todo[i]->name] = {{"file", todo[i]->name + ".wav"},
                            {"seconds", std::round(results[i].seconds * 1000.0) / 1000.0},
                            {"loop", todo[i]->loop}};
  }
  if (!ok) return 1;
  if (only.empty()) {
    // Written last: the build treats index.json as the sign that every clip is in place.
    const std::string text = nlohmann::json{{"clips", clips}}.dump(2) + "\n";
    if (!WriteFile(dir / "index.json", std::vector<uint8_t>(text.begin(), text.end()))) {
      std::cerr << "sfxsynth: cannot write index.json\n";
      return 1;
    }
  }
  return 0;
}
