#include "output/TabellaReport.h"

#include "output/RigheReport.h"
#include "platform/Cp1252.h"

#include <algorithm>

namespace ravelt {

namespace {

std::string testoCompatto(std::string_view riga)
{
    std::string out;
    for (char b : fromCp1252(riga)) {
        if (b == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += b;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

bool stessiTesti(const std::vector<CellaReport>& a, const std::vector<CellaReport>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const CellaReport& x, const CellaReport& y) { return x.testo == y.testo; });
}

bool tuttaVuota(const std::vector<CellaReport>& riga)
{
    return std::all_of(riga.begin(), riga.end(), [](const CellaReport& c) { return c.genere == GenereCella::Vuota; });
}

}

std::optional<TabellaReport> LeggiTabellaReport(const std::vector<std::string>& righe)
{
    TabellaReport t;
    bool intestata = false;
    for (const auto& riga : righe) {
        auto celle = CelleRigaReport(riga);
        if (!celle) {
            if (!intestata && !RigaSaltoPagina(riga) && !RigaDiRiquadro(riga)) {
                std::string testo = testoCompatto(riga);
                if (!testo.empty())
                    t.righeSopra.push_back(std::move(testo));
            }
            continue;
        }
        if (!intestata) {
            t.intestazioni = std::move(*celle);
            intestata = true;
        } else if (!tuttaVuota(*celle) && !stessiTesti(*celle, t.intestazioni)) {
            t.righe.push_back(std::move(*celle));
        }
    }
    if (!intestata)
        return std::nullopt;
    return t;
}

}
