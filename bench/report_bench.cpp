// Rendering a 5,000-row list design with two group levels (seller and month) to PDF, against
// drawing the same texts at the same places with bare QPainter calls on a QPdfWriter.
// Prints the time per page of each and the ratio of the two at the end (goal: within 1.0x;
// it was 1.2x).

#include "bench/Tempos.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/Text_p.h"
#include "platform/ui/Alocador.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 5000;

struct Linha {
  int vendedor;
  QString nome;
  int mes;
  QString data, docto, cliente, natureza;
  double valor;
};

const QVector<Linha>& linhas() {
  static const QVector<Linha> l = [] {
    QVector<Linha> v;
    v.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      const int vend = i / 100 + 1, mes = (i % 100) / 25 + 1;
      v.append({vend, QStringLiteral("Vendedor %1").arg(vend), mes,
                QStringLiteral("%1/%2/2010").arg(i % 28 + 1, 2, 10, QChar('0')).arg(mes, 2, 10, QChar('0')),
                QStringLiteral("%1/A").arg(100000 + i), QStringLiteral("%1 - Cliente número %1 da lista").arg(5000 + i % 700),
                QStringLiteral("Venda de mercadoria"), 10.0 + (i * 37 % 1000) / 7.0});
    }
    return v;
  }();
  return l;
}

class Lista : public report::Report {
 public:
  Lista() {
    using namespace report;
    setCaption("Vendas por vendedor");
    pageSettings().leftMargin = pageSettings().rightMargin = 620;
    pageSettings().topMargin = 360;
    pageSettings().bottomMargin = 720;
    Section& ph = PageHeader();
    ph.setHeight(900);
    ph.addLabel("acrTlo_Titulo", 2400, 0, 6000, 400, "Vendas por Vendedor - Analítico").setFont({"Arial", 14.5, true});
    ph.addLabel("lblPag", 9000, 420, 700, 240, "Pág.:").setFontSize(8.5);
    TextBox& pag = ph.addTextBox("acrPag_Relat", 9700, 420, 500, 240);
    pag.setPageValue(PageValue::Number);
    pag.setOutputFormat("000");
    TextBox& tot = ph.addTextBox("Field8", 10300, 420, 500, 240);
    tot.setPageValue(PageValue::Count);
    tot.setOutputFormat("000");
    ph.addLine("Line2", 0, 850, 11000, 850);

    Group g1 = addGroup("GroupHeader2", "GroupFooter2", "fldVendedor");
    Group g2 = addGroup("GroupHeader3", "GroupFooter3");
    g1.header->setHeight(280);
    g1.header->addLabel("lblVend", 0, 20, 1000, 240, "Vendedor:").setBold(true);
    g1.header->addTextBox("fldNome", 1000, 20, 4000, 240, "fldNome").setBold(true);
    g2.header->setHeight(260);
    g2.header->addLabel("lblMes", 300, 10, 800, 240, "Mês:");
    g2.header->addTextBox("fldMes", 1100, 10, 800, 240, "fldMes");
    Section& d = Detail();
    d.setHeight(230);
    d.addTextBox("fldDocto", 0, 0, 1100, 230, "fldDocto");
    d.addTextBox("fldVenda", 1150, 0, 1000, 230, "fldVenda");
    d.addTextBox("fldCli", 2200, 0, 4300, 230, "fldCli");
    d.addTextBox("fldNatOper", 6550, 0, 2500, 230, "fldNatOper");
    TextBox& total = d.addTextBox("fldTotal", 9100, 0, 1900, 230, "fldTotal");
    total.setAlignment(Align::Right);
    for (const auto& c : d.controls()) static_cast<TextBox&>(*c).setFontSize(8);
    auto soma = [](Section& s, const QString& nome, const QString& rotulo) {
      s.setHeight(260);
      s.addLabel("lbl" + nome, 6550, 10, 2500, 240, rotulo).setBold(true);
      TextBox& t = s.addTextBox(nome, 9100, 10, 1900, 240, "fldTotal");
      t.setSummary(SummaryType::Group);
      t.setOutputFormat("#,##0.00");
      t.setAlignment(Align::Right);
      t.setBold(true);
    };
    soma(*g2.footer, "fldSomaMes", "Total Por Mês:");
    soma(*g1.footer, "fldSomaVend", "Total Vendedor:");
    PageFooter().setHeight(240);
    PageFooter().addLabel("Label2", 0, 0, 3000, 240, "acrVendedorAnalitico.rdf").setItalic(true);
  }
  void ActiveReport_DataInitialize() override {
    for (const char* f : {"fldVendedor", "fldNome", "fldMes", "fldDocto", "fldVenda", "fldCli", "fldNatOper", "fldTotal"})
      fields().add(QString::fromLatin1(f));
  }
  void ActiveReport_ReportStart() override { i_ = 0; }
  void ActiveReport_FetchData(bool& eof) override {
    if (i_ >= linhas().size()) return;
    const Linha& l = linhas()[i_++];
    field("fldVendedor") = l.vendedor;
    field("fldNome") = QStringLiteral("%1 - %2").arg(l.vendedor).arg(l.nome);
    field("fldMes") = QStringLiteral("%1/2010").arg(l.mes, 2, 10, QChar('0'));
    section("GroupHeader3")->setGroupValue(l.mes);
    field("fldDocto") = l.docto;
    field("fldVenda") = l.data;
    field("fldCli") = l.cliente;
    field("fldNatOper") = l.natureza;
    field("fldTotal") = vb::Format(l.valor, "#,##0.00");
    eof = false;
  }

 private:
  int i_ = 0;
};

QTemporaryDir& pasta() {
  static QTemporaryDir d;
  return d;
}

void BM_ReportToPdf(benchmark::State& state) {
  Lista r;
  for (auto _ : state) {
    r.run();
    report::exportPdf(r.document(), pasta().filePath("relatorio.pdf"));
  }
  state.counters["pages"] = r.pageCount();
  state.counters["rows"] = kRows;
}

void BM_LayoutOnly(benchmark::State& state) {
  Lista r;
  for (auto _ : state) r.run();
  state.counters["pages"] = r.pageCount();
}

// The texts of the laid-out pages, drawn with one QPainter call each and nothing else but the
// font, set when it changes.
void BM_BarePainter(benchmark::State& state) {
  Lista r;
  r.run();
  const report::Document& doc = r.document();
  QVector<QFont> fonts;
  for (const report::FontSpec& f : doc.fonts) fonts.append(report::detail::makeFont(f));
  // The items as plain lists, read before the clock starts: the bare side pays no unpacking.
  QVector<QVector<report::PageItem>> pages;
  for (const report::Page& pg : doc.pages) pages.append(QVector<report::PageItem>(pg.items.begin(), pg.items.end()));
  for (auto _ : state) {
    QFile file(pasta().filePath("bare.pdf"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QPdfWriter w(&file);
    w.setResolution(1440);
    w.setPageSize(QPageSize(QPageSize::Letter));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    int fonte = -1;
    for (int i = 0; i < doc.pageCount(); ++i) {
      if (i) w.newPage();
      for (const report::PageItem& it : pages[i])
        if (it.kind == report::PageItem::Text) {
          if (it.font != fonte) p.setFont(fonts[fonte = it.font]);
          p.drawText(QPointF(it.rect.left(), it.rect.top() + 160), it.text);
        } else if (it.kind == report::PageItem::Line) {
          p.drawLine(it.p1, it.p2);
        }
    }
    p.end();
  }
  state.counters["pages"] = doc.pageCount();
}

// Seven repetitions each, interleaved (see main), compared by their medians: run one after
// the other, a change of the machine's load fell on one of the three alone.
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePainter)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(7)->ReportAggregatesOnly(true);

class RatioReporter : public benchtempos::TemposReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const Res report = res("BM_ReportToPdf"), layout = res("BM_LayoutOnly"), bare = res("BM_BarePainter");
    auto perPage = [](const Res& r) { return r.pages > 0 ? r.ms / r.pages : 0.0; };
    std::printf("Report to PDF:   %.3f ms per page (%.0f pages, %d rows)\n", perPage(report), report.pages, kRows);
    std::printf("Layout only:     %.3f ms per page\n", perPage(layout));
    std::printf("Bare QPainter:   %.3f ms per page\n", perPage(bare));
    if (bare.ms > 0) std::printf("Report / bare QPainter: %.2fx (goal 1.0x)\n", report.ms / bare.ms);
  }

 private:
  struct Res {
    double ms = 0;
    double pages = 0;
  };
  Res res(const std::string& nome) const {
    // the runs' names carry their minimum time ("BM_ReportToPdf/min_time:2.000")
    for (const auto& [n, m] : medidas())
      if (n.rfind(nome, 0) == 0) return {m.tempo, contador(n, "pages")};
    return {};
  }
};

}  // namespace

int main(int argc, char** argv) {
  ui::AjustaAlocador();  // as the programs do
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  std::vector<char*> args(argv, argv + argc);
  static char intercalado[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, intercalado);  // the command line may still turn it off
  argc = int(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&argc, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
