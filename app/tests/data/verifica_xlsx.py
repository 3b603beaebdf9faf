"""Reads a report file and its workbook, each with its own reader, and compares them.

usage: verifica_xlsx.py REPORT XLSX

The report is read here without the program's code: its table rows are the lines framed
by vertical bars (byte 179 or "|"), cut at every bar. Every cell of the report must be in
the workbook's sheet "Report", in the same place under the headings: an Italian amount
as the number of the same cents, a date as that date, a whole number as that number, any
other text as that text, a blank cell empty. For the cash report, the totals row must be
SUM formulas whose stored values are the report's totals, and the sheet "Grafico" must
hold one chart with one series per headed money column. Prints one line of counts and
exits 0, or prints each difference and exits 1.
"""
import datetime
import re
import sys

import openpyxl

AMOUNT = re.compile(r"^(-?)(0|[1-9]\d{0,2}(?:\.\d{3})*|[1-9]\d*),(\d\d)$")
COUNT = re.compile(r"^(-?)(0|[1-9]\d{0,2}(?:\.\d{3})+|[1-9]\d*)$")
DATE = re.compile(r"^(\d\d)/(\d\d)/(\d{4})$")


def table_rows(path):
    raw = open(path, "rb").read()
    rows = []
    for line in raw.split(b"\r\n"):
        text = line.decode("cp1252")
        bars = line.replace(b"\xb3", b"|")
        if not bars.startswith(b"|") or not bars.endswith(b"|") or len(bars) < 2:
            continue
        if set(bars) <= set(b"|\xc4-=+\xc3\xb4\xc5\xc2\xc1\xda\xbf\xc0\xd9"):
            continue  # a rule
        cells = [c.strip() for c in bars[1:-1].decode("cp1252").split("|")]
        rows.append(cells)
    return rows


def expected(cell):
    """The value the workbook must hold for a report cell, and what kind it is."""
    if cell == "":
        return None, "vuota"
    m = AMOUNT.match(cell)
    if m:
        cents = int(m.group(2).replace(".", "") + m.group(3))
        return (-cents if m.group(1) else cents), "importo"
    m = DATE.match(cell)
    if m:
        try:
            return datetime.datetime(int(m.group(3)), int(m.group(2)), int(m.group(1))), "data"
        except ValueError:
            pass
    m = COUNT.match(cell)
    if m:
        n = int(m.group(2).replace(".", ""))
        return (-n if m.group(1) else n), "numero"
    return cell, "testo"


def main(report, xlsx):
    problems = []
    rows = table_rows(report)
    header, body = rows[0], [r for r in rows[1:] if any(r) and r != rows[0]]
    wb = openpyxl.load_workbook(xlsx)
    values = openpyxl.load_workbook(xlsx, data_only=True)
    ws, wv = wb["Report"], values["Report"]

    first = None
    for r in range(1, ws.max_row + 1):
        if [("" if ws.cell(r, c + 1).value is None else ws.cell(r, c + 1).value) for c in range(len(header))] == header:
            first = r + 1
            break
    if first is None:
        print("intestazioni non trovate nel foglio Report")
        return 1
    if ws.freeze_panes != "A%d" % first:
        problems.append("riquadri bloccati in %s invece che sotto le intestazioni (A%d)" % (ws.freeze_panes, first))

    cash = header[0] == "Data Rif." and header[-3:] == ["TOTALE", "PRES", "CAM."]
    counts = {"importo": 0, "data": 0, "numero": 0, "testo": 0, "vuota": 0, "formula": 0}
    for i, row in enumerate(body):
        totals = cash and row[0] == ""
        for j, cell in enumerate(row):
            want, kind = expected(cell)
            got = ws.cell(first + i, j + 1).value
            where = "riga %d colonna %d (%r)" % (first + i, j + 1, cell)
            if totals and j > 0:
                stored = wv.cell(first + i, j + 1).value
                if not (isinstance(got, str) and got.startswith("=SUM(")):
                    problems.append("%s: non è una formula SUM ma %r" % (where, got))
                elif stored is None or kind == "importo" and round(stored * 100) != want or kind == "numero" and stored != want:
                    problems.append("%s: valore della formula %r" % (where, stored))
                counts["formula"] += 1
                continue
            counts[kind] += 1
            if kind == "importo":
                if not isinstance(got, (int, float)) or isinstance(got, bool) or round(got * 100) != want:
                    problems.append("%s: %r" % (where, got))
            elif kind == "data":
                if got != want:
                    problems.append("%s: %r" % (where, got))
            elif kind == "numero":
                if not isinstance(got, (int, float)) or got != want:
                    problems.append("%s: %r" % (where, got))
            elif got != want:
                problems.append("%s: %r" % (where, got))
    if ws.max_row != first + len(body) - 1:
        problems.append("il foglio ha %d righe, il report %d righe di tabella" % (ws.max_row, first + len(body) - 1))

    series = -1
    if cash:
        if [s.title for s in wb.chartsheets] != ["Grafico"]:
            problems.append("fogli grafico: %r" % [s.title for s in wb.chartsheets])
        else:
            charts = wb["Grafico"]._charts
            if len(charts) != 1:
                problems.append("grafici nel foglio Grafico: %d" % len(charts))
            else:
                series = len(charts[0].series)
                headed = sum(1 for h in header[1:-3] if h)
                if series != headed:
                    problems.append("serie del grafico: %d, colonne con intestazione: %d" % (series, headed))
    for p in problems[:50]:
        print(p)
    print("righe %d importi %d date %d numeri %d testi %d vuote %d formule %d serie %d" % (
        len(body), counts["importo"], counts["data"], counts["numero"], counts["testo"], counts["vuota"],
        counts["formula"], series))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
