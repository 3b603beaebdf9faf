#include "output/GraficoIncassi.h"

#include "output/RigheReport.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ravelt {

namespace {

constexpr double SinistraGrafico = 140;
constexpr double DestraGrafico = 40;
constexpr double SopraGrafico = 100;
constexpr double SottoGrafico = 150;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Cents of an amount (amounts of the report have two decimals).
std::int64_t centesimi(Currency c) { return c.units() / (Currency::Scale / 100); }

QString importoItaliano(std::int64_t cents)
{
    return qs(Currency::fromUnits(cents * (Currency::Scale / 100)).format(2));
}

// A round step for the axis, 1, 2 or 5 times a power of ten cents, with about six
// steps over the range.
std::int64_t passoAsse(std::int64_t ampiezza)
{
    const std::int64_t voluto = std::max<std::int64_t>(1, ampiezza / 6);
    for (std::int64_t dieci = 1;; dieci *= 10)
        for (std::int64_t m : {1, 2, 5})
            if (m * dieci >= voluto)
                return m * dieci;
}

std::int64_t arrotondaGiu(std::int64_t v, std::int64_t passo)
{
    std::int64_t q = v / passo;
    if (v % passo != 0 && v < 0)
        --q;
    return q * passo;
}

std::int64_t arrotondaSu(std::int64_t v, std::int64_t passo) { return -arrotondaGiu(-v, passo); }

void disegna(QPainter& p, const IncassiGiornalieri& g)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, LarghezzaGrafico, AltezzaGrafico), Qt::white);
    const QRectF area(SinistraGrafico, SopraGrafico, LarghezzaGrafico - SinistraGrafico - DestraGrafico,
                      AltezzaGrafico - SopraGrafico - SottoGrafico);

    // The range of the axis: every stack, up and down, and every total.
    std::int64_t alto = 0, basso = 0;
    for (const auto& giorno : g.giorni) {
        std::int64_t su = 0, giu = 0;
        for (Currency c : giorno.importi)
            (c.units() >= 0 ? su : giu) += centesimi(c);
        alto = std::max({alto, su, centesimi(giorno.totale)});
        basso = std::min({basso, giu, centesimi(giorno.totale)});
    }
    if (alto == basso)
        alto = basso + 100;
    const std::int64_t passo = passoAsse(alto - basso);
    alto = arrotondaSu(alto, passo);
    basso = arrotondaGiu(basso, passo);
    auto y = [&](std::int64_t cents) {
        return area.bottom() - static_cast<double>(cents - basso) / static_cast<double>(alto - basso) * area.height();
    };

    QFont testo("DejaVu Sans");
    testo.setPixelSize(14);
    p.setFont(testo);
    const QFontMetrics fm(testo);

    // The title, then the hotel under it.
    QFont titolo = testo;
    titolo.setPixelSize(24);
    titolo.setBold(true);
    p.setPen(Qt::black);
    p.setFont(titolo);
    p.drawText(QRectF(0, 16, LarghezzaGrafico, 34), Qt::AlignCenter, qs(g.titolo.empty() ? "Incassi per giorno" : g.titolo));
    p.setFont(testo);
    if (!g.hotel.empty())
        p.drawText(QRectF(0, 52, LarghezzaGrafico, 24), Qt::AlignCenter, qs(g.hotel));

    // The grid and the amounts of the axis.
    for (std::int64_t v = basso; v <= alto; v += passo) {
        const double yy = y(v);
        p.setPen(QPen(v == 0 ? QColor(80, 80, 80) : QColor(220, 220, 220), 1));
        p.drawLine(QPointF(area.left(), yy), QPointF(area.right(), yy));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, yy - 10, SinistraGrafico - 10, 20), Qt::AlignRight | Qt::AlignVCenter, importoItaliano(v));
    }

    // The bars: each day's amounts stacked from zero, upwards and downwards apart.
    const double passoGiorno = area.width() / static_cast<double>(g.giorni.size());
    const double barra = std::max(1.0, passoGiorno * 0.8);
    for (std::size_t d = 0; d < g.giorni.size(); ++d) {
        const double x = area.left() + passoGiorno * static_cast<double>(d) + (passoGiorno - barra) / 2;
        std::int64_t su = 0, giu = 0;
        for (std::size_t s = 0; s < g.giorni[d].importi.size(); ++s) {
            const std::int64_t v = centesimi(g.giorni[d].importi[s]);
            if (v == 0)
                continue;
            std::int64_t& base = v > 0 ? su : giu;
            const double y0 = y(base), y1 = y(base + v);
            base += v;
            p.fillRect(QRectF(x, std::min(y0, y1), barra, std::abs(y1 - y0)), ColoreSerieGrafico(s));
        }
    }

    // The line of the days' totals.
    QPainterPath linea;
    for (std::size_t d = 0; d < g.giorni.size(); ++d) {
        const QPointF punto(area.left() + passoGiorno * (static_cast<double>(d) + 0.5), y(centesimi(g.giorni[d].totale)));
        if (d == 0)
            linea.moveTo(punto);
        else
            linea.lineTo(punto);
    }
    p.setPen(QPen(ColoreTotaleGrafico(), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(linea);

    // The axes and the days under them, as many as fit without touching.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(area.bottomLeft(), area.topLeft());
    p.drawLine(QPointF(area.left(), area.bottom()), area.bottomRight());
    const double larghezzaData = fm.horizontalAdvance("00/00/0000") + 16;
    const std::size_t ogni = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(larghezzaData / passoGiorno)));
    for (std::size_t d = 0; d < g.giorni.size(); d += ogni) {
        const double xc = area.left() + passoGiorno * (static_cast<double>(d) + 0.5);
        p.drawLine(QPointF(xc, area.bottom()), QPointF(xc, area.bottom() + 5));
        p.drawText(QRectF(xc - larghezzaData / 2, area.bottom() + 8, larghezzaData, 20), Qt::AlignCenter, qs(g.giorni[d].data));
    }

    // The legend: a box of each column's colour with its heading, then the line.
    double x = area.left();
    const double yl = AltezzaGrafico - SottoGrafico + 70;
    auto aCapo = [&](double larghezza) {
        if (x + larghezza > area.right()) {
            x = area.left();
            return true;
        }
        return false;
    };
    double riga = yl;
    for (std::size_t s = 0; s < g.intestazioni.size(); ++s) {
        const QString nome = qs(g.intestazioni[s]);
        const double w = 24 + fm.horizontalAdvance(nome) + 24;
        if (aCapo(w))
            riga += 24;
        p.fillRect(QRectF(x, riga, 16, 16), ColoreSerieGrafico(s));
        p.setPen(Qt::black);
        p.drawText(QRectF(x + 22, riga - 2, w, 20), Qt::AlignLeft | Qt::AlignVCenter, nome);
        x += w;
    }
    const QString totale = "Totale del giorno";
    const double w = 40 + fm.horizontalAdvance(totale);
    if (aCapo(w))
        riga += 24;
    p.setPen(QPen(ColoreTotaleGrafico(), 2));
    p.drawLine(QPointF(x, riga + 8), QPointF(x + 30, riga + 8));
    p.setPen(Qt::black);
    p.drawText(QRectF(x + 36, riga - 2, w, 20), Qt::AlignLeft | Qt::AlignVCenter, totale);
}

}

std::optional<FormatoGrafico> FormatoGraficoDelFile(const std::filesystem::path& file)
{
    const QString ext = qs(file.extension().string()).toLower();
    if (ext == ".svg")
        return FormatoGrafico::Svg;
    if (ext == ".png")
        return FormatoGrafico::Png;
    return std::nullopt;
}

QColor ColoreSerieGrafico(std::size_t i)
{
    static const QColor colori[] = {
        QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),  QColor(214, 39, 40),  QColor(148, 103, 189),
        QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127), QColor(188, 189, 34), QColor(23, 190, 207),
    };
    return colori[i % (sizeof colori / sizeof colori[0])];
}

QColor ColoreTotaleGrafico() { return QColor(0, 0, 0); }

std::string GraficoIncassi(const IncassiGiornalieri& g, FormatoGrafico formato)
{
    if (g.giorni.empty())
        throw std::runtime_error("il dettaglio incassi non ha nessun giorno: non c'è nulla da disegnare");
    if (g.colonne.empty())
        throw std::runtime_error("il dettaglio incassi non ha nessuna colonna con intestazione: non c'è nulla da disegnare");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (formato == FormatoGrafico::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(LarghezzaGrafico, AltezzaGrafico));
        svg.setViewBox(QRect(0, 0, LarghezzaGrafico, AltezzaGrafico));
        svg.setTitle(qs(g.titolo));
        svg.setDescription(qs(g.hotel));
        QPainter p(&svg);
        disegna(p, g);
    } else {
        QImage img(LarghezzaGrafico, AltezzaGrafico, QImage::Format_RGB32);
        {
            QPainter p(&img);
            disegna(p, g);
        }
        if (!img.save(&buffer, "PNG"))
            throw std::runtime_error("impossibile codificare l'immagine PNG");
    }
    return buffer.data().toStdString();
}

void ConvertiGrafico(const std::filesystem::path& report, const std::filesystem::path& file)
{
    const auto formato = FormatoGraficoDelFile(file);
    if (!formato)
        throw std::runtime_error("il file " + file.string() + " non ha un'estensione riconosciuta: si scrivono solo .svg e .png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(report, ec))
        throw std::runtime_error("il file della stampa " + report.string() + " non esiste");
    auto tabella = LeggiTabellaReport(DividiRighe(readFileBytes(report)));
    if (!tabella || !TabellaDiCassa(*tabella))
        throw std::runtime_error("il file della stampa " + report.string() +
                                 " non è il dettaglio incassi: il grafico si fa solo degli incassi per giorno");
    writeFileAtomically(file, GraficoIncassi(LeggiIncassiGiornalieri(*tabella), *formato));
}

std::string NomeFileGrafico(std::int16_t pcLocal)
{
    return "fd" + std::to_string(pcLocal) + ".svg";
}

}
