#include "output/IncassiGiornalieri.h"

#include <stdexcept>

namespace ravelt {

namespace {

constexpr const char* InizioTitolo = "Dettaglio incassi dal ";

std::string nomeColonna(const std::vector<CellaReport>& intestazioni, std::size_t colonna)
{
    return intestazioni[colonna].testo.empty() ? "n. " + std::to_string(colonna + 1) : "\"" + intestazioni[colonna].testo + "\"";
}

[[noreturn]] void illeggibile(std::size_t riga, const std::vector<CellaReport>& intestazioni, std::size_t colonna,
                              const CellaReport& cella, const std::string& attesa)
{
    throw std::runtime_error("nella riga " + std::to_string(riga + 1) + " della tabella la colonna " +
                             nomeColonna(intestazioni, colonna) + " contiene \"" + cella.testo + "\", che non è " + attesa);
}

// The figure of a cell of a column of figures: amounts in the money columns, whole
// numbers in the counts; a blank money cell counts 0 in a column without heading.
Currency cifra(const TabellaReport& t, std::size_t riga, std::size_t colonna, bool conteggio)
{
    const CellaReport& c = t.righe[riga][colonna];
    if (conteggio) {
        if (c.genere != GenereCella::Numero)
            illeggibile(riga, t.intestazioni, colonna, c, "un numero intero");
        return Currency::fromWhole(c.numero);
    }
    if (c.genere == GenereCella::Vuota && t.intestazioni[colonna].genere == GenereCella::Vuota)
        return Currency();
    if (c.genere != GenereCella::Importo)
        illeggibile(riga, t.intestazioni, colonna, c, "un importo");
    return c.importo;
}

}

bool TabellaDiCassa(const TabellaReport& t)
{
    const auto& h = t.intestazioni;
    const std::size_t n = h.size();
    return n >= 5 && h[0].testo == "Data Rif." && h[n - 3].testo == "TOTALE" && h[n - 2].testo == "PRES" &&
           h[n - 1].testo == "CAM.";
}

IncassiGiornalieri LeggiIncassiGiornalieri(const TabellaReport& t)
{
    if (!TabellaDiCassa(t))
        throw std::runtime_error("il report non è il dettaglio incassi (la tabella non ha le colonne Data Rif., TOTALE, PRES e CAM.)");
    IncassiGiornalieri g;
    for (std::size_t i = 0; i < t.righeSopra.size(); ++i) {
        const auto at = t.righeSopra[i].find(InizioTitolo);
        if (at == std::string::npos)
            continue;
        g.titolo = t.righeSopra[i].substr(at);
        // The title ends with the time it was made, "hh:mm", after a blank.
        const auto ora = g.titolo.rfind(' ');
        if (ora != std::string::npos && g.titolo.size() - ora == 6 && g.titolo[ora + 3] == ':')
            g.titolo.resize(ora);
        g.periodo = g.titolo.substr(g.titolo.find("dal "));
        if (i > 0)
            g.hotel = t.righeSopra[i - 1];
        break;
    }

    const std::size_t n = t.intestazioni.size();
    g.colonnaTotale = n - 3;
    for (std::size_t k = 1; k < n; ++k)
        g.colonneCifre.push_back(k);
    for (std::size_t k = 1; k < g.colonnaTotale; ++k) {
        if (t.intestazioni[k].genere != GenereCella::Vuota) {
            g.colonne.push_back(k);
            g.intestazioni.push_back(t.intestazioni[k].testo);
        }
    }

    std::vector<Currency> somme(n);
    bool totali = false;
    for (std::size_t r = 0; r < t.righe.size(); ++r) {
        const auto& riga = t.righe[r];
        if (riga.size() != n)
            throw std::runtime_error("la riga " + std::to_string(r + 1) + " della tabella ha " + std::to_string(riga.size()) +
                                     " celle invece delle " + std::to_string(n) + " delle intestazioni");
        if (totali)
            throw std::runtime_error("la riga " + std::to_string(r + 1) + " della tabella viene dopo quella dei totali");
        totali = riga[0].genere == GenereCella::Vuota;
        if (!totali && riga[0].genere != GenereCella::Data)
            illeggibile(r, t.intestazioni, 0, riga[0], "una data gg/mm/aaaa");
        std::vector<Currency> valori(n);
        for (std::size_t k : g.colonneCifre)
            valori[k] = cifra(t, r, k, k > g.colonnaTotale);
        if (totali) {
            g.rigaTotali = r;
            for (std::size_t k : g.colonneCifre) {
                if (valori[k] != somme[k])
                    throw std::runtime_error("il totale della colonna " + nomeColonna(t.intestazioni, k) + " (" +
                                             riga[k].testo + ") non è la somma dei giorni (" +
                                             (k > g.colonnaTotale ? groupThousands(somme[k].units() / Currency::Scale)
                                                                   : somme[k].format()) +
                                             "): il report è stato modificato a mano?");
            }
            continue;
        }
        IncassiGiornalieri::Giorno giorno;
        giorno.data = riga[0].testo;
        for (std::size_t k : g.colonne)
            giorno.importi.push_back(valori[k]);
        giorno.totale = valori[g.colonnaTotale];
        for (std::size_t k : g.colonneCifre)
            somme[k] += valori[k];
        g.giorni.push_back(std::move(giorno));
        g.righeGiorni.push_back(r);
    }
    if (!totali)
        throw std::runtime_error("la tabella del dettaglio incassi non ha la riga dei totali");
    return g;
}

}
