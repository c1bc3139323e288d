// Every report window's design, printed over the sample of sales with its names as long as the
// registers keep them (company, establishment, sellers, customers): no text of a page runs out
// of its box or over a neighbour's text, read from the engine's own laid-out pages.

#include "reports/tests/RelatoriosFixture.h"

#include "reports/abc/JanelasAbc.h"
#include "reports/cadastros/JanelasCadastros.h"
#include "reports/comissao/RelatoriosComissao.h"
#include "reports/manutencao/JanelasManutencao.h"
#include "reports/products/JanelasProdutos.h"

#include "platform/widgets/CaixaData.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include <QPushButton>
#include <QRadioButton>

namespace relatoriostest {
namespace {

// Where the ink of a text line lies on its page: its box's line, as wide as its text, placed
// by its alignment.
QRectF tinta(const report::PageItem& i) {
  double x = i.rect.left();
  if (i.align == report::Align::Right) x = i.rect.right() - i.textWidth;
  else if (i.align == report::Align::Center) x = i.rect.center().x() - i.textWidth / 2;
  return QRectF(x, i.rect.top(), i.textWidth, i.rect.height());
}

// The texts of a laid-out report that run out of their box, or over another text of the page
// (by more than a tenth of a line either way), each once, as "page n: ...".
QStringList TextosCortadosNoRelatorio(const report::Document& d) {
  QStringList r;
  const double folga = 15;  // twips: a glyph's side bearing
  for (int p = 0; p < d.pageCount(); ++p) {
    const QVector<report::PageItem> itens(d.pages[p].items.begin(), d.pages[p].items.end());
    QList<int> textos;
    for (int k = 0; k < itens.size(); ++k)
      if (itens[k].kind == report::PageItem::Text && !itens[k].text.trimmed().isEmpty()) textos << k;
    for (int a : textos) {
      const report::PageItem& i = itens[a];
      if (i.textWidth > i.rect.width() + folga)
        r << QStringLiteral("page %1: \"%2\" wider than its box (%3 > %4 twips)")
                 .arg(p + 1)
                 .arg(i.text)
                 .arg(qRound(i.textWidth))
                 .arg(qRound(i.rect.width()));
    }
    // A code or a number broken over two lines of its box: a line of digits alone with the next
    // line of the same box going on in digits (a 13-digit bar code prints on one line).
    static const QRegularExpression soDigitos(QStringLiteral("^\\d+$")), comecaEmDigito(QStringLiteral("^\\d"));
    for (int x = 0; x + 1 < textos.size(); ++x) {
      const report::PageItem& a = itens[textos[x]];
      const report::PageItem& b = itens[textos[x + 1]];
      const bool mesmaCaixa = qAbs(a.rect.left() - b.rect.left()) < 1 && qAbs(a.rect.width() - b.rect.width()) < 1 &&
                              qAbs(b.rect.top() - a.rect.bottom()) < 1;
      if (mesmaCaixa && soDigitos.match(a.text.trimmed()).hasMatch() && comecaEmDigito.match(b.text.trimmed()).hasMatch())
        r << QStringLiteral("page %1: \"%2\" broken over two lines (\"%3\" / \"%4\")")
                 .arg(p + 1)
                 .arg(a.text.trimmed() + b.text.trimmed(), a.text.trimmed(), b.text.trimmed());
    }
    // Only texts whose ink shares some height can lie over each other: each is compared with
    // those that start above its foot, taken by their top; the pairs are told in the page's order.
    std::vector<QRectF> tintas;
    for (int k : std::as_const(textos)) tintas.push_back(tinta(itens[k]).normalized());
    std::vector<int> porTopo(tintas.size());
    std::iota(porTopo.begin(), porTopo.end(), 0);
    std::sort(porTopo.begin(), porTopo.end(), [&](int a, int b) { return tintas[size_t(a)].top() < tintas[size_t(b)].top(); });
    std::vector<std::pair<int, int>> sobre;
    for (size_t u = 0; u < porTopo.size(); ++u)
      for (size_t v = u + 1; v < porTopo.size() && tintas[size_t(porTopo[v])].top() < tintas[size_t(porTopo[u])].bottom(); ++v) {
        const int x = std::min(porTopo[u], porTopo[v]), y = std::max(porTopo[u], porTopo[v]);
        const report::PageItem& a = itens[textos[x]];
        const report::PageItem& b = itens[textos[y]];
        const QRectF c = tintas[size_t(x)].intersected(tintas[size_t(y)]);
        if (c.width() > folga && c.height() > qMin(a.rect.height(), b.rect.height()) / 10) sobre.emplace_back(x, y);
      }
    std::sort(sobre.begin(), sobre.end());
    for (auto [x, y] : sobre)
      r << QStringLiteral("page %1: \"%2\" over \"%3\"").arg(p + 1).arg(itens[textos[x]].text, itens[textos[y]].text);
  }
  r.removeDuplicates();
  return r;
}

class TextosRelatorios : public RelatoriosTest {};

report::PageItem texto(const QString& t, QRectF caixa, double largura, report::Align a = report::Align::Left) {
  report::PageItem i;
  i.text = t;
  i.rect = caixa;
  i.textWidth = largura;
  i.align = a;
  return i;
}

}  // namespace

// The check itself, on pages laid out by hand: a line wider than its box, a line over its
// neighbour's (a right-aligned amount reaching left into a name), and lines apart.
TEST(TextosRelatorio, ALineOutOfItsBoxOrOverItsNeighbourIsTold) {
  report::Document d;
  d.pages.resize(1);
  auto& itens = d.pages[0].items;
  itens << texto("NOME", {0, 0, 2000, 240}, 1900) << texto("1.234,56", {2000, 0, 1000, 240}, 800, report::Align::Right)
        << texto("BAIXO", {0, 300, 1000, 240}, 900);
  EXPECT_TRUE(TextosCortadosNoRelatorio(d).isEmpty()) << TextosCortadosNoRelatorio(d).join('\n').toStdString();
  itens << texto("UM NOME LONGO DEMAIS", {0, 600, 1000, 240}, 2400) << texto("VIZINHO", {1500, 600, 1000, 240}, 700);
  itens << texto("NOME EMBAIXO", {0, 900, 1500, 240}, 1400) << texto("99.999,99", {1000, 900, 1000, 240}, 900, report::Align::Right);
  EXPECT_EQ(TextosCortadosNoRelatorio(d),
            QStringList({"page 1: \"UM NOME LONGO DEMAIS\" wider than its box (2400 > 1000 twips)",
                         "page 1: \"UM NOME LONGO DEMAIS\" over \"VIZINHO\"", "page 1: \"NOME EMBAIXO\" over \"99.999,99\""}));
  // A bar code broken over its box's two lines; a name wrapped at its blank is not.
  report::Document e;
  e.pages.resize(1);
  e.pages[0].items << texto("789105800", {0, 0, 900, 240}, 880) << texto("1155", {0, 240, 900, 240}, 400)
                   << texto("LOSARTANA", {1000, 0, 900, 240}, 880) << texto("POTÁSSICA", {1000, 240, 900, 240}, 880)
                   << texto("30", {2000, 0, 900, 240}, 200) << texto("CÁPSULAS", {2000, 240, 900, 240}, 800);
  EXPECT_EQ(TextosCortadosNoRelatorio(e),
            QStringList({"page 1: \"7891058001155\" broken over two lines (\"789105800\" / \"1155\")"}));
}

TEST_P(TextosRelatorios, EveryReportWindowsDesignPrintsItsTextsWholeAndApart) {
  RelatoriosAbc::RegistraFormularios();
  RelatoriosProdutos::RegistraFormularios();
  RelatoriosComissao::RegistraFormularios();
  RelatoriosManutencao::RegistraFormularios();
  RelatoriosCadastros::RegistraFormularios();
  // The longest names the registers keep.
  cnnBanco.Execute("update empresa set emp_razao = ?, emp_fantasia = ?",
                   {QStringLiteral("DROGARIA E PERFUMARIA SÃO JOSÉ DOS CAMPOS DO JARDIM AMÉRICA"),
                    QStringLiteral("DROGARIA SÃO JOSÉ DOS CAMPOS DO JARDIM AMÉRICA E VILA ADYANA")});
  cnnBanco.Execute("update estabelecimentos set est_razao = ?, est_fantasia = ?",
                   {QStringLiteral("DROGARIA SÃO JOSÉ DOS CAMPOS - LOJA CENTRO AV. NOVE DE JULHO"),
                    QStringLiteral("DROGARIA SÃO JOSÉ DOS CAMPOS - LOJA CENTRO AV. NOVE DE JULHO")});
  cnnBanco.Execute("update colaboradores set col_nome = ? where col_codigo = 1",
                   {QStringLiteral("JOSÉ BENEDITO CARVALHO DE ALBUQUERQUE CAVALCANTI MONTEIRO FI")});
  cnnBanco.Execute("update clifor set cf_nome = ? where cf_docto = (select min(cf_docto) from clifor)",
                   {QStringLiteral("MARIA APARECIDA DOS SANTOS CONCEIÇÃO DE OLIVEIRA FERREIRA LI")});
  // A product by its 13-digit bar code, as most are.
  for (const char* tabela : {"produtos", "produtos_detalhe", "pedidos_itens", "pedidos_manut_itens"})
    cnnBanco.Execute(QStringLiteral("update %1 set prod_codigo = '7891058001155' where prod_codigo = 'P0001'")
                         .arg(QString::fromLatin1(tabela)));
  msgs().answerAll();
  int impressos = 0;
  for (const QString& nome : Formularios::Nomes()) {
    SCOPED_TRACE(nome.toStdString());
    QPushButton* imprime = nullptr;
    QWidget* w = abreNoSemestre(nome, imprime);
    if (!w) continue;
    // The window's design as it opens, then with each of its options chosen in turn (the
    // options choose the design, its breaks and its columns).
    auto imprimeAgora = [&](const QString& opcao) {
      paginas.reset();
      imprime->click();
      QApplication::processEvents();
      if (!paginas || paginas->isEmpty()) return;
      ++impressos;
      for (const QString& c : TextosCortadosNoRelatorio(*paginas))
        ADD_FAILURE() << nome.toStdString() << " " << opcao.toStdString() << " " << c.toStdString();
      msgs().shown.clear();
    };
    imprimeAgora(QString());
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
      if (o->isVisibleTo(w) && o->isEnabled() && !o->isChecked()) {
        o->click();
        imprimeAgora(o->objectName());
      }
    msgs().shown.clear();
    fecha(w);
  }
  EXPECT_GT(impressos, 40);
}
VESK_DB_SUITE(TextosRelatorios);

}  // namespace relatoriostest
