#include "app/App.h"

#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"

namespace {
constexpr const char* k_StoreFile = "store.db";
}

int App::Run(std::ostream& o_Out, std::ostream& o_Err) {
    if (m_Options.DumpStore) return DumpStore(o_Out);

    engine::World world;
    world.MakeCurrent();
    world.SetStore(engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile));
    world.Time().SetTargetFrameRate(60);

    const int frames = m_Options.Frames.value_or(0);
    if (!m_Options.Headless && !m_Options.Frames) {
        o_Err << "revolver-duel: no window front-end in this build yet; use --headless --frames N\n";
        return 0;
    }
    for (int i = 0; i < frames; ++i) world.Step(k_HeadlessFrame);
    world.Quit();
    return 0;
}

int App::DumpStore(std::ostream& o_Out) {
    auto store = engine::KeyValueStore::OpenFile(m_Options.DataDir / k_StoreFile);
    for (const auto& entry : store->Entries()) {
        o_Out << entry.Key << '\t' << engine::KeyValueStore::KindName(entry.Kind) << '\t';
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    std::ostringstream text;
                    text << std::setprecision(9) << v;
                    o_Out << text.str();
                } else {
                    o_Out << v;
                }
            },
            entry.Value);
        o_Out << '\n';
    }
    return 0;
}
