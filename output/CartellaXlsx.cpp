#include "output/CartellaXlsx.h"

#include "output/IncassiGiornalieri.h"
#include "output/RigheReport.h"
#include "platform/AtomicFile.h"

#include <QTemporaryDir>
#include <optional>
#include <stdexcept>
#include <xlsxwriter.h>

namespace ravelt {

namespace {

// A workbook being written, closed (and its memory freed) however the writing ends.
class Cartella {
public:
    explicit Cartella(const std::string& file) : wb_(workbook_new(file.c_str()))
    {
        if (!wb_)
            throw std::runtime_error("impossibile creare la cartella di lavoro " + file);
    }
    ~Cartella()
    {
        if (wb_)
            workbook_close(wb_);
    }
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;

    lxw_workbook* get() const { return wb_; }

    void chiudi()
    {
        lxw_error e = workbook_close(wb_);
        wb_ = nullptr;
        verifica(e);
    }

    static void verifica(lxw_error e)
    {
        if (e != LXW_NO_ERROR)
            throw std::runtime_error(std::string("scrittura della cartella di lavoro non riuscita: ") + lxw_strerror(e));
    }

private:
    lxw_workbook* wb_;
};

struct Formati {
    lxw_format* importo;
    lxw_format* data;
    lxw_format* numero;
    lxw_format* intestazione;
    lxw_format* importoTotale;
    lxw_format* numeroTotale;
    lxw_format* titolo;
};

Formati creaFormati(lxw_workbook* wb)
{
    Formati f;
    f.importo = workbook_add_format(wb);
    format_set_num_format(f.importo, "#,##0.00");
    f.data = workbook_add_format(wb);
    format_set_num_format(f.data, "dd/mm/yyyy");
    f.numero = workbook_add_format(wb);
    format_set_num_format(f.numero, "#,##0");
    f.intestazione = workbook_add_format(wb);
    format_set_bold(f.intestazione);
    format_set_bottom(f.intestazione, LXW_BORDER_THIN);
    f.importoTotale = workbook_add_format(wb);
    format_set_num_format(f.importoTotale, "#,##0.00");
    format_set_bold(f.importoTotale);
    format_set_top(f.importoTotale, LXW_BORDER_THIN);
    f.numeroTotale = workbook_add_format(wb);
    format_set_num_format(f.numeroTotale, "#,##0");
    format_set_bold(f.numeroTotale);
    format_set_top(f.numeroTotale, LXW_BORDER_THIN);
    f.titolo = workbook_add_format(wb);
    format_set_bold(f.titolo);
    return f;
}

// An amount as the spreadsheet's number: the nearest double to the cents over 100,
// which every reader gives back as the same cents.
double numeroImporto(Currency c)
{
    return static_cast<double>(c.units() / (Currency::Scale / 100)) / 100.0;
}

void scriviCella(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const CellaReport& cella, const Formati& f)
{
    switch (cella.genere) {
    case GenereCella::Vuota:
        break;
    case GenereCella::Testo:
        Cartella::verifica(worksheet_write_string(ws, r, c, cella.testo.c_str(), nullptr));
        break;
    case GenereCella::Importo:
        Cartella::verifica(worksheet_write_number(ws, r, c, numeroImporto(cella.importo), f.importo));
        break;
    case GenereCella::Data:
        Cartella::verifica(worksheet_write_number(ws, r, c, static_cast<double>(cella.numeroDataExcel()), f.data));
        break;
    case GenereCella::Numero:
        Cartella::verifica(worksheet_write_number(ws, r, c, static_cast<double>(cella.numero), f.numero));
        break;
    }
}

std::string intervallo(lxw_row_t primaRiga, lxw_col_t colonna, lxw_row_t ultimaRiga, bool foglio)
{
    char buf[64];
    if (foglio)
        lxw_rowcol_to_range_abs(buf, primaRiga, colonna, ultimaRiga, colonna);
    else
        lxw_rowcol_to_range(buf, primaRiga, colonna, ultimaRiga, colonna);
    return foglio ? std::string("=") + FoglioReport + "!" + buf : std::string(buf);
}

// The totals row of the cash report: a SUM over the days for every column of figures,
// carrying the report's total as its value, so that a reader that does not compute
// shows the report's figure and one that does finds the same.
void scriviTotali(lxw_worksheet* ws, const TabellaReport& t, const IncassiGiornalieri& g, lxw_row_t primoGiorno,
                  const Formati& f)
{
    const lxw_row_t r = primoGiorno + static_cast<lxw_row_t>(g.rigaTotali);
    for (std::size_t k : g.colonneCifre) {
        const CellaReport& cella = t.righe[g.rigaTotali][k];
        const bool conteggio = k > g.colonnaTotale;
        const double valore = conteggio ? static_cast<double>(cella.numero) : numeroImporto(cella.importo);
        lxw_format* formato = conteggio ? f.numeroTotale : f.importoTotale;
        const lxw_col_t c = static_cast<lxw_col_t>(k);
        if (g.giorni.empty()) {
            Cartella::verifica(worksheet_write_number(ws, r, c, valore, formato));
            continue;
        }
        const std::string formula = "=SUM(" + intervallo(primoGiorno, c, r - 1, false) + ")";
        Cartella::verifica(worksheet_write_formula_num(ws, r, c, formula.c_str(), formato, valore));
    }
}

// The chart sheet: the days' takings, one stacked series per headed money column,
// named by its heading cell, over the days' dates.
void scriviGrafico(lxw_workbook* wb, const IncassiGiornalieri& g, lxw_row_t rigaIntestazioni, lxw_row_t primoGiorno)
{
    lxw_chart* chart = workbook_add_chart(wb, LXW_CHART_COLUMN_STACKED);
    if (!chart)
        throw std::runtime_error("impossibile creare il grafico della cartella di lavoro");
    const lxw_row_t ultimo = primoGiorno + static_cast<lxw_row_t>(g.giorni.size()) - 1;
    const std::string categorie = intervallo(primoGiorno, 0, ultimo, true);
    for (std::size_t k : g.colonne) {
        const std::string valori = intervallo(primoGiorno, static_cast<lxw_col_t>(k), ultimo, true);
        lxw_chart_series* s = chart_add_series(chart, categorie.c_str(), valori.c_str());
        if (!s)
            throw std::runtime_error("impossibile aggiungere una serie al grafico della cartella di lavoro");
        chart_series_set_name_range(s, FoglioReport, rigaIntestazioni, static_cast<lxw_col_t>(k));
    }
    std::string titolo = g.titolo.empty() ? "Incassi del periodo" : g.titolo;
    if (!g.hotel.empty())
        titolo += " - " + g.hotel;
    chart_set_series_gap(chart, 30);
    chart_title_set_name(chart, titolo.c_str());
    chart_axis_set_num_format(chart->y_axis, "#,##0.00");
    chart_axis_set_num_format(chart->x_axis, "dd/mm/yyyy");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chartsheet* cs = workbook_add_chartsheet(wb, FoglioGrafico);
    if (!cs)
        throw std::runtime_error("impossibile creare il foglio del grafico");
    Cartella::verifica(chartsheet_set_chart(cs, chart));
}

}

void ScriviCartellaXlsx(const TabellaReport& t, const std::filesystem::path& destinazione)
{
    std::optional<IncassiGiornalieri> cassa;
    if (TabellaDiCassa(t))
        cassa = LeggiIncassiGiornalieri(t);

    QTemporaryDir cartellaTemporanea;
    if (!cartellaTemporanea.isValid())
        throw std::runtime_error("impossibile creare una cartella temporanea: " + cartellaTemporanea.errorString().toStdString());
    const std::string provvisorio = cartellaTemporanea.filePath("cartella.xlsx").toStdString();
    {
        Cartella wb(provvisorio);
        const Formati f = creaFormati(wb.get());
        lxw_worksheet* ws = workbook_add_worksheet(wb.get(), FoglioReport);
        if (!ws)
            throw std::runtime_error("impossibile creare il foglio del report");

        lxw_row_t r = 0;
        for (const auto& riga : t.righeSopra)
            Cartella::verifica(worksheet_write_string(ws, r++, 0, riga.c_str(), f.titolo));
        const lxw_row_t rigaIntestazioni = r;
        for (std::size_t c = 0; c < t.intestazioni.size(); ++c) {
            const CellaReport& h = t.intestazioni[c];
            if (!h.testo.empty())
                Cartella::verifica(worksheet_write_string(ws, r, static_cast<lxw_col_t>(c), h.testo.c_str(), f.intestazione));
            else
                Cartella::verifica(worksheet_write_blank(ws, r, static_cast<lxw_col_t>(c), f.intestazione));
            Cartella::verifica(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                                    static_cast<double>(h.larghezza) + 2, nullptr));
        }
        worksheet_freeze_panes(ws, rigaIntestazioni + 1, 0);
        const lxw_row_t primaRiga = rigaIntestazioni + 1;
        for (std::size_t i = 0; i < t.righe.size(); ++i) {
            if (cassa && i == cassa->rigaTotali)
                continue;
            for (std::size_t c = 0; c < t.righe[i].size(); ++c)
                scriviCella(ws, primaRiga + static_cast<lxw_row_t>(i), static_cast<lxw_col_t>(c), t.righe[i][c], f);
        }
        if (cassa) {
            scriviTotali(ws, t, *cassa, primaRiga, f);
            if (!cassa->giorni.empty() && !cassa->colonne.empty())
                scriviGrafico(wb.get(), *cassa, rigaIntestazioni, primaRiga);
        }
        wb.chiudi();
    }
    writeFileAtomically(destinazione, readFileBytes(provvisorio));
}

void ConvertiXlsx(const std::filesystem::path& report, const std::filesystem::path& xlsx)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(report, ec))
        throw std::runtime_error("il file della stampa " + report.string() + " non esiste");
    auto tabella = LeggiTabellaReport(DividiRighe(readFileBytes(report)));
    if (!tabella)
        throw std::runtime_error("il file della stampa " + report.string() +
                                 " non contiene una tabella (nessuna riga tra i bordi verticali): non c'è nulla da mettere "
                                 "nella cartella di lavoro");
    ScriviCartellaXlsx(*tabella, xlsx);
}

std::string NomeFileXlsx(std::int16_t pcLocal)
{
    return "fd" + std::to_string(pcLocal) + ".xlsx";
}

}
