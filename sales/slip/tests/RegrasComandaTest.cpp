// The order-slip sale's own rules without a window: the configuration it refuses, the line
// arithmetic of XAItens and its texts, the repeated product, the totals and footer, the
// discount rules, the general discount, the look's settings and the marquee.

#include "sales/slip/EstadoComanda.h"
#include "sales/slip/RegrasComanda.h"

#include <gtest/gtest.h>

using namespace Comanda;
using RegrasVenda::Num;
using vb::Currency;

namespace {

Currency Cm(const char* t) { return Currency::parse(QString::fromUtf8(t)); }

// One line of XAItens from the cells a case sets (texts, as the array holds them).
struct CelulaComanda {
  int coluna;
  const char* texto;
};

xarray::XArray linhaComanda(std::initializer_list<CelulaComanda> celulas) {
  xarray::XArray a(1, 1, 0, kUltimaColunaItens);
  for (int c : {ItUnitario, ItQtde, ItAjusteValor, ItAjustePerc, ItAliqIcms, ItRedIcms, ItAliqIpi, ItValorIpi, ItAliqIss})
    a(1, c) = QStringLiteral("0,00");
  a(1, ItDevolvido) = 0;
  for (const auto& c : celulas) a(1, c.coluna) = QString::fromUtf8(c.texto);
  return a;
}

}  // namespace

TEST(RegrasComanda, LineCases) {
  struct Caso {
    const char* nome;
    std::initializer_list<CelulaComanda> celulas;
    int editada;
    std::initializer_list<CelulaComanda> esperado;
  };
  const Caso casos[] = {
      {"percentage kept after a quantity edit", {{ItUnitario, "10,00"}, {ItQtde, "2,000"}, {ItAjustePerc, "-10,00"}}, ItQtde,
       {{ItSubtotal, "20,00"}, {ItAjusteValor, "-2,00"}, {ItTotal, "18,00"}, {ItAjustePerc, "-10,00"}}},
      {"twelve and a half percent", {{ItUnitario, "10,00"}, {ItQtde, "2,000"}, {ItAjustePerc, "-12,50"}}, ItUnitario,
       {{ItAjusteValor, "-2,50"}, {ItTotal, "17,50"}}},
      {"money adjustment gives the percentage to two places", {{ItUnitario, "1,00"}, {ItQtde, "3,000"}, {ItAjusteValor, "-1,00"}},
       ItAjusteValor, {{ItAjustePerc, "-33,33"}, {ItTotal, "2,00"}}},
      {"money adjustment without subtotal", {{ItUnitario, "0,00"}, {ItQtde, "3,000"}, {ItAjusteValor, "-1,00"}}, ItAjusteValor,
       {{ItAjustePerc, "0,00"}, {ItTotal, "-1,00"}}},
      {"taxes on the ICMS base",
       {{ItUnitario, "100,00"}, {ItQtde, "1,000"}, {ItAliqIcms, "18,00"}, {ItRedIcms, "10,00"}, {ItAliqIpi, "5,00"},
        {ItAliqIss, "2,00"}},
       ItQtde, {{ItBaseIcms, "90,00"}, {ItValorIcms, "16,20"}, {ItValorIpi, "4,50"}, {ItValorIss, "1,80"}}},
      {"no ICMS rate: no base, no taxes on it",
       {{ItUnitario, "100,00"}, {ItQtde, "1,000"}, {ItAliqIpi, "5,00"}, {ItAliqIss, "2,00"}}, ItQtde,
       {{ItBaseIcms, "0,00"}, {ItValorIcms, "0,00"}, {ItValorIpi, "0,00"}, {ItValorIss, "0,00"}}},
      {"IPI value kept while its rate is 0", {{ItUnitario, "10,00"}, {ItQtde, "1,000"}, {ItAliqIcms, "18,00"}, {ItValorIpi, "3,33"}},
       ItQtde, {{ItValorIpi, "3,33"}}},
      {"grouped texts read back", {{ItUnitario, "1.234,50"}, {ItQtde, "2,000"}}, ItQtde, {{ItSubtotal, "2.469,00"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    xarray::XArray a = linhaComanda(c.celulas);
    RegrasComanda::CalculaItem(a, 1, c.editada);
    for (const auto& e : c.esperado) EXPECT_EQ(a(1, e.coluna).toString(), QString::fromUtf8(e.texto)) << "column " << e.coluna;
  }
}

TEST(RegrasComanda, NewLineAdjustmentRoundsHalfToEvenAndTaxesFollowTheTotal) {
  xarray::XArray a = linhaComanda({});
  RegrasComanda::PreencheAjuste(a, 1, Cm("10,05"), Cm("-5"));
  EXPECT_EQ(a(1, ItAjusteValor).toString(), "-0,50");
  EXPECT_EQ(a(1, ItTotal).toString(), "9,55");
  EXPECT_EQ(a(1, ItAjustePerc).toString(), "-5,00");
  RegrasComanda::PreencheAjuste(a, 1, Cm("0,25"), Cm("-10"));  // -0.025 to the even cent
  EXPECT_EQ(a(1, ItAjusteValor).toString(), "-0,02");

  RegrasVenda::ImpostoLinha t;
  t.achou = true;
  t.aliqIcms = Cm("18");
  t.redIcms = Cm("10");
  t.aliqIpi = Cm("5");
  t.valorIpi = Cm("1,23");
  t.sitTrib = "060";
  t.clasFiscal = "3004";
  a(1, ItTotal) = QStringLiteral("100,00");
  RegrasComanda::PreencheImposto(a, 1, t);
  EXPECT_EQ(a(1, ItBaseIcms).toString(), "90,00");
  EXPECT_EQ(a(1, ItValorIcms).toString(), "16,20");
  EXPECT_EQ(a(1, ItValorIpi).toString(), "1,23");  // as stored
  EXPECT_EQ(a(1, ItSitTrib).toString(), "060");
  RegrasComanda::PreencheImposto(a, 1, RegrasVenda::ImpostoLinha{});
  for (int c : {ItBaseIcms, ItAliqIcms, ItValorIcms, ItAliqIpi, ItValorIpi, ItRedIcms}) EXPECT_EQ(a(1, c).toString(), "0,00");
  EXPECT_EQ(a(1, ItClasFisc).toString(), "");
}

TEST(RegrasComanda, ARepeatedProductJoinsOnlyALineWithTheSameReturnedFlag) {
  xarray::XArray a(1, 0, 0, kUltimaColunaItens);
  for (auto [codigo, devolvida] : {std::pair{"A1", 0}, {"a1", 1}, {"B2", 0}}) {
    const int r = a.AppendRow();
    a(r, ItCodigo) = QString::fromLatin1(codigo);
    a(r, ItQtde) = QStringLiteral("2,000");
    a(r, ItDevolvido) = devolvida;
  }
  EXPECT_EQ(RegrasComanda::LinhasDoProduto(a, "a1", false), QList<int>({1}));
  EXPECT_EQ(RegrasComanda::LinhasDoProduto(a, "A1", true), QList<int>({2}));
  EXPECT_TRUE(RegrasComanda::LinhasDoProduto(a, "B2", true).isEmpty());
  EXPECT_EQ(RegrasComanda::QtdeDoProduto(a, "A1"), Cm("4"));  // returned lines count for the stock

  // The grown line takes the general discount's text when it is a number other than 0.
  a(1, ItUnitario) = QStringLiteral("10,00");
  a(1, ItAjustePerc) = QStringLiteral("-10,00");
  a(1, ItAliqIcms) = QStringLiteral("0,00");
  RegrasComanda::SomaQtde(a, 1, Cm("1"), "0,00");
  EXPECT_EQ(a(1, ItQtde).toString(), "3,000");
  EXPECT_EQ(a(1, ItAjustePerc).toString(), "-10,00");
  EXPECT_EQ(Num(a(1, ItTotal)), Cm("27"));
  RegrasComanda::SomaQtde(a, 1, Cm("1"), "-5,00");
  EXPECT_EQ(a(1, ItAjustePerc).toString(), "-5,00");
  EXPECT_EQ(Num(a(1, ItAjusteValor)), Cm("-2"));
  EXPECT_EQ(Num(a(1, ItTotal)), Cm("38"));
  // The adjustment of the grown line is taken to the cent as the line stores it, its total is
  // the value and that adjustment (what the coupon prints), and the taxes follow that total:
  // 3 x 3,33 at -5 % is -0,4995, so -0,50, the total 9,49 and its ICMS at 18 % 1,7082.
  a(3, ItUnitario) = QStringLiteral("3,33");
  a(3, ItQtde) = QStringLiteral("1,000");
  a(3, ItAjustePerc) = QStringLiteral("-5,00");
  a(3, ItAliqIcms) = QStringLiteral("18,00");
  a(3, ItRedIcms) = QStringLiteral("0,00");
  RegrasComanda::SomaQtde(a, 3, Cm("2"), "");
  EXPECT_EQ(Num(a(3, ItSubtotal)), Cm("9,99"));
  EXPECT_EQ(Num(a(3, ItAjusteValor)), Cm("-0,5"));
  EXPECT_EQ(Num(a(3, ItTotal)), Cm("9,49"));
  EXPECT_EQ(Num(a(3, ItBaseIcms)), Cm("9,49"));
  EXPECT_EQ(Num(a(3, ItValorIcms)), Cm("1,7082"));
}

TEST(RegrasComanda, TotalsAndFooterSubtractReturnedLines) {
  xarray::XArray a(1, 0, 0, kUltimaColunaItens);
  for (auto [total, ajuste, devolvida] : {std::tuple{"50,00", "-5,00", 0}, {"30,00", "-1,00", 1}}) {
    const int r = a.AppendRow();
    a(r, ItTotal) = QString::fromLatin1(total);
    a(r, ItSubtotal) = QString::fromLatin1(total);
    a(r, ItAjusteValor) = QString::fromLatin1(ajuste);
    a(r, ItQtde) = QStringLiteral("1,000");
    a(r, ItDevolvido) = devolvida;
  }
  const auto t = RegrasComanda::CalculaTotais(a);
  EXPECT_EQ(t.subtotal, Cm("50"));
  EXPECT_EQ(t.devolvido, Cm("30"));
  EXPECT_EQ(RegrasComanda::Economia(t, Cm("-3")), Cm("8"));
  EXPECT_EQ(RegrasComanda::Economia(t, Cm("10")), Cm("-5"));  // a surcharge hides the savings
  const auto r = RegrasComanda::Rodape(a);
  EXPECT_EQ(r.value(ItCodigo), "Totais: ");
  EXPECT_EQ(r.value(ItTotal), "20,00");
  EXPECT_EQ(r.value(ItQtde), "0,000");
  EXPECT_EQ(r.value(ItAjusteValor), "-4,00");
}

TEST(RegrasComanda, InstalmentKindsAndNatureRefuseAValueWithoutSeparator) {
  xarray::XArray tipos;
  EXPECT_EQ(RegrasComanda::LeTiposParcela({"Prazo;1", "Recebido (caixa);2", "", "Contra-Entrega;9"}, tipos), "");
  ASSERT_EQ(tipos.Count(1), 3);
  EXPECT_EQ(tipos(2, 0).toString(), "Recebido (caixa)");
  EXPECT_EQ(tipos(2, 2).toString(), "000000002");
  EXPECT_EQ(tipos(3, 2).toString(), "000000004");
  // Digit 9 is not offered; two kinds with one digit: the first.
  EXPECT_EQ(RegrasComanda::TraducaoCondicao(tipos),
            (QList<std::pair<QString, QString>>{{"000000001", "Prazo"}, {"000000002", "Recebido (caixa)"}}));
  RegrasComanda::LeTiposParcela({"Prazo;1", "Caixa;1"}, tipos);
  EXPECT_EQ(RegrasComanda::TraducaoCondicao(tipos), (QList<std::pair<QString, QString>>{{"000000001", "Prazo"}}));

  const QString erro = RegrasComanda::LeTiposParcela({"Prazo;1", "Cartao sem ordem"}, tipos);
  EXPECT_TRUE(erro.contains("6/\"15\"")) << erro.toStdString();
  EXPECT_TRUE(erro.contains("Cartao sem ordem"));
  EXPECT_EQ(tipos.Count(1), 0);

  const auto n = RegrasComanda::LeNatureza("5102;1");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->codigo, "5102");
  EXPECT_EQ(n->complemento, "1");
  EXPECT_FALSE(RegrasComanda::LeNatureza("5102"));
}

TEST(RegrasComanda, DiscountRules) {
  struct Dep {
    const char* departamento;
    const char* parametro;
    bool permite;
  };
  for (const Dep& d : {Dep{"1", "1", true}, {"10", "1", true}, {"19", "1", true}, {"100", "1", true}, {"2", "1", false},
                       {"1", "1,2", false}, {"2", "", true}, {"0", "0", true}}) {
    SCOPED_TRACE(std::string(d.departamento) + " / " + d.parametro);
    EXPECT_EQ(RegrasComanda::DepartamentoComDesconto(d.departamento, d.parametro), d.permite);
  }
  EXPECT_EQ(RegrasComanda::DescontoFixoConvenio(390, 1), Cm("8"));
  EXPECT_EQ(RegrasComanda::DescontoFixoConvenio(408, 3), Cm("20"));
  EXPECT_FALSE(RegrasComanda::DescontoFixoConvenio(390, 4));
  EXPECT_FALSE(RegrasComanda::DescontoFixoConvenio(542, 2));
  // Ceiling 10: -10 passes, -10.01 does not, a surcharge always does.
  EXPECT_FALSE(RegrasComanda::AcimaDoTeto(Cm("-10"), Cm("10")));
  EXPECT_TRUE(RegrasComanda::AcimaDoTeto(Cm("-10,01"), Cm("10")));
  EXPECT_FALSE(RegrasComanda::AcimaDoTeto(Cm("50"), Cm("0")));
  EXPECT_EQ(RegrasComanda::PercentualDaLinha(Cm("-1"), Cm("0")), Currency());
}

TEST(RegrasComanda, GeneralDiscountCutByTheCeilingKeepsTheTypedPercentage) {
  xarray::XArray a(1, 0, 0, kUltimaColunaItens);
  for (const char* unit : {"10,00", "20,00"}) {
    const int r = a.AppendRow();
    a(r, ItUnitario) = QString::fromLatin1(unit);
    a(r, ItQtde) = QStringLiteral("1,000");
    a(r, ItSubtotal) = QString::fromLatin1(unit);
    a(r, ItAliqIcms) = QStringLiteral("0,00");
  }
  EXPECT_EQ(RegrasComanda::DescontoGeral(a, Cm("-15"), [](int) { return std::optional<Currency>(Cm("10")); }),
            RegrasVenda::ResultadoDesconto::Aplicado);
  EXPECT_EQ(a(1, ItAjusteValor).toString(), "-1,00");
  EXPECT_EQ(a(2, ItTotal).toString(), "18,00");
  EXPECT_EQ(a(1, ItAjustePerc).toString(), "-15,00");
  // A failed ceiling lookup stops there: the first line done, the second untouched.
  xarray::XArray b = a;
  b(1, ItAjusteValor) = b(2, ItAjusteValor) = QStringLiteral("0,00");
  EXPECT_EQ(RegrasComanda::DescontoGeral(b, Cm("-5"),
                                         [](int l) { return l == 1 ? std::optional<Currency>(Cm("99")) : std::nullopt; }),
            RegrasVenda::ResultadoDesconto::Interrompido);
  EXPECT_EQ(b(1, ItAjusteValor).toString(), "-0,50");
  EXPECT_EQ(b(2, ItAjusteValor).toString(), "0,00");
  EXPECT_EQ(b(2, ItAjustePerc).toString(), "-15,00");
}

TEST(RegrasComanda, LookSettingsCaptionAndMarquee) {
  const QList<std::pair<QString, QString>> secao = {{"chkEntregaBack", "255"}, {"TITULO", "Loja"}};
  EXPECT_EQ(RegrasComanda::Configuracao(secao, "chkEntregaback", "0"), "255");
  EXPECT_EQ(RegrasComanda::Configuracao(secao, "lblVendBack", "12648447"), "12648447");
  EXPECT_EQ(RegrasComanda::CorDoTexto("12648447"), QColor(255, 255, 192));
  EXPECT_EQ(RegrasComanda::CorDoTexto("12582912"), QColor(0, 0, 192));
  EXPECT_FALSE(RegrasComanda::CorDoTexto("azul"));
  EXPECT_EQ(RegrasComanda::TituloTela("C", {}), "Venda - Cupom Fiscal -> Venda - Cupom Fiscal");
  EXPECT_EQ(RegrasComanda::TituloTela("T", {}), "Venda - Transferência -> Venda - Transferência");
  EXPECT_EQ(RegrasComanda::TituloTela("P", secao), "Venda - Orçamento -> Loja");
  EXPECT_EQ(RegrasComanda::kFaixaTransferencia.size(), 58);
  EXPECT_TRUE(RegrasComanda::kFaixaTransferencia.startsWith(QString(19, ' ') + "*"));

  // The second copy starts once the first reaches the left edge; the first jumps onto it
  // when it has left the window.
  qint32 p1 = 30, p2 = 1530;
  RegrasComanda::PassoMarquee(p1, p2, 600, 1500);
  EXPECT_EQ(p1, 15);
  EXPECT_EQ(p2, 1530);
  p1 = 0;
  RegrasComanda::PassoMarquee(p1, p2, 600, 1500);
  EXPECT_EQ(p1, -15);
  EXPECT_EQ(p2, 1515);
  p1 = -600;
  RegrasComanda::PassoMarquee(p1, p2, 600, 1500);
  EXPECT_EQ(p1, 1500);
  EXPECT_EQ(p2, 1530);
  // A message wider than the window: the copy behind starts 30 twips after the first's end,
  // and keeps that distance as both move.
  p1 = 0;
  p2 = 1530;
  RegrasComanda::PassoMarquee(p1, p2, 3000, 1500);
  EXPECT_EQ(p1, -15);
  EXPECT_EQ(p2, 3015);
  for (int i = 0; i < 100; ++i) {
    RegrasComanda::PassoMarquee(p1, p2, 3000, 1500);
    ASSERT_GE(p2, p1 + 3030) << i;
  }
  // The first gone, it jumps onto the second, and a new copy waits at the right edge.
  p1 = -2990;
  const qint32 segundo = p2 - 15;
  RegrasComanda::PassoMarquee(p1, p2, 3000, 1500);
  EXPECT_EQ(p1, segundo);
  EXPECT_EQ(p2, 1530);
  for (int e : {1, 2, 5, 7}) EXPECT_TRUE(RegrasComanda::EmpresaCalcTrevalo(e));
  EXPECT_FALSE(RegrasComanda::EmpresaCalcTrevalo(3));
}

TEST(EstadoComanda, LimparForgetsTheSaleAndKeepsTheColumns) {
  EstadoComanda v;
  EXPECT_EQ(v.XAItens.UpperBound(2), kUltimaColunaItens);
  v.XAItens.AppendRow();
  v.cliNome = "ANA";
  v.dblDescontoConvenio = Currency(-10);
  v.blnComandaCarregada = true;
  v.EsqueceVenda();
  v.RecriaArrays();
  EXPECT_EQ(v.Linhas(), 0);
  EXPECT_EQ(v.XAItens.UpperBound(2), kUltimaColunaItens);
  EXPECT_EQ(v.xaChequesVenda.UpperBound(2), 9);
  EXPECT_TRUE(v.cliNome.isEmpty());
  EXPECT_TRUE(v.dblDescontoConvenio.isZero());
  EXPECT_FALSE(v.blnComandaCarregada);
  EXPECT_EQ(CodigoTipoParcela(3), "000000003");
}

// ---- Instalment plans

namespace {

QString planoComanda(const xarray::XArray& p) {
  QStringList linhas;
  for (int l = p.LowerBound(1); l <= p.UpperBound(1); ++l)
    linhas << p(l, 1).toString() + QLatin1Char(' ') + p(l, 2).toString() + QLatin1Char(' ') + p(l, 3).toString().right(1);
  return linhas.join(QStringLiteral(" | "));
}

QDate diaComanda(const char* t) { return QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy")); }

}  // namespace

TEST(RegrasComanda, PlanTable) {
  xarray::XArray tipos(1, 1, 0, 2);
  tipos.AppendRow();  // rows 1..: description, order, code
  tipos(1, 0) = "Recebido";
  tipos(1, 1) = "1";
  tipos(1, 2) = "000000002";
  struct Caso {
    const char* nome;
    const char* carencia;
    bool meses;
    std::vector<int> prazos;
    const char* condicao;
    int n;  // 0: all terms
    const char* venda;
    const char* total;
    bool entrega;
    const char* esperado;
  };
  const Caso casos[] = {
      {"grace Q past the 15th", "Q", false, {30, 60, 90}, "000000001", 0, "20/05/2010", "100,00", false,
       "30/06/2010 33,33 1 | 30/07/2010 33,33 1 | 29/08/2010 33,34 1"},
      {"grace M, months from the 31st", "M", true, {1, 2, 3}, "000000001", 0, "31/01/2011", "90,00", false,
       "28/02/2011 30,00 1 | 31/03/2011 30,00 1 | 30/04/2011 30,00 1"},
      {"grace S on a Thursday", "S", false, {7}, "000000002", 0, "20/05/2010", "10,00", false, "29/05/2010 10,00 2"},
      {"grace S on a Saturday stays", "S", false, {0}, "000000002", 0, "22/05/2010", "10,00", false, "22/05/2010 10,00 2"},
      {"count 3 of four terms", "T", false, {30, 60, 90, 120}, "000000001", 3, "01/03/2026", "100,00", false,
       "31/03/2026 33,33 1 | 30/04/2026 33,33 1 | 30/05/2026 33,34 1"},
      {"grace Q on the 15th", "Q", false, {0}, "000000001", 0, "15/02/2026", "1,00", false, "15/02/2026 1,00 1"},
      {"grace D on the 11th", "D", false, {0}, "000000001", 0, "11/02/2026", "1,00", false, "20/02/2026 1,00 1"},
      {"grace D late in December", "D", false, {0}, "000000001", 0, "21/12/2026", "1,00", false, "31/12/2026 1,00 1"},
      {"received becomes cash on delivery", "T", false, {0, 30}, "000000002", 0, "10/03/2026", "50,00", true,
       "10/03/2026 25,00 4 | 09/04/2026 25,00 4"},
      {"total 0", "T", false, {0, 30}, "000000001", 0, "10/03/2026", "0,00", false,
       "10/03/2026 0,00 1 | 09/04/2026 0,00 1"},
      {"no terms: one of the kind ordered first", "T", false, {}, "", 0, "10/03/2026", "80,00", false,
       "10/03/2026 80,00 2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    RegrasPagamento::Prazos p;
    p.carencia = QString::fromLatin1(c.carencia);
    p.meses = c.meses;
    for (int d : c.prazos) p.lista << RegrasPagamento::Prazo{d, QString::fromLatin1(c.condicao)};
    xarray::XArray plano;
    RegrasPagamento::PlanoCondicao(plano, Cm(c.total), c.n ? c.n : int(p.lista.size()), p, diaComanda(c.venda), tipos,
                                   RegrasComanda::OpcoesPlano(c.entrega));
    EXPECT_EQ(planoComanda(plano), QString::fromUtf8(c.esperado));
    if (c.entrega) { EXPECT_EQ(RegrasPagamento::ValorRecebido(plano), Currency()); }
  }

  struct Convenio {
    const char* nome;
    int fechamento, vencimento, n;
    const char* venda;
    const char* total;
    const char* esperado;
  };
  const Convenio convenios[] = {
      {"past the closing day", 20, 10, 3, "25/11/2011", "150,00", "10/01/2012 50,00 3 | 10/02/2012 50,00 3 | 10/03/2012 50,00 3"},
      {"before the closing day", 20, 10, 3, "10/11/2011", "150,00", "10/12/2011 50,00 3 | 10/01/2012 50,00 3 | 10/02/2012 50,00 3"},
      {"on the closing day", 20, 10, 1, "20/11/2011", "10,00", "10/12/2011 10,00 3"},
      {"the day after", 20, 10, 1, "21/11/2011", "10,00", "10/01/2012 10,00 3"},
      {"due day beyond the month's length", 5, 31, 3, "01/01/2026", "100,00",
       "28/02/2026 33,33 3 | 31/03/2026 33,33 3 | 30/04/2026 33,34 3"},
      {"no terms", 20, 10, 0, "10/11/2011", "70,00", "10/12/2011 70,00 3"},
  };
  for (const Convenio& c : convenios) {
    SCOPED_TRACE(c.nome);
    xarray::XArray plano;
    RegrasComanda::PlanoConvenio(plano, Cm(c.total), c.n, diaComanda(c.venda), c.fechamento, c.vencimento);
    EXPECT_EQ(planoComanda(plano), QString::fromUtf8(c.esperado));
  }

  // A new first value spread over the others.
  struct Espalha {
    int n;
    const char* primeira;
    const char* esperado;
  };
  for (const Espalha& e : {Espalha{3, "40,00", "40,00 30,00 30,00"}, Espalha{4, "10,00", "10,00 30,00 30,00 30,00"},
                           Espalha{3, "10,00", "10,00 45,00 45,00"}}) {
    RegrasPagamento::Prazos p;
    for (int i = 0; i < e.n; ++i) p.lista << RegrasPagamento::Prazo{30 * i, "000000001"};
    xarray::XArray plano;
    RegrasPagamento::PlanoCondicao(plano, Cm("100,00"), e.n, p, diaComanda("10/03/2026"), tipos,
                                   RegrasComanda::OpcoesPlano(false));
    plano(1, 2) = QString::fromLatin1(e.primeira);
    RegrasPagamento::EspalhaPrimeira(plano, Cm("100,00"));
    QStringList v;
    for (int l = 1; l <= plano.UpperBound(1); ++l) v << plano(l, 2).toString();
    EXPECT_EQ(v.join(' '), QString::fromLatin1(e.esperado));
  }
}

TEST(RegrasComanda, TheSlipCreditCheckCountsGraceDaysAndTheSaleTotal) {
  const QString cr = QStringLiteral("\r");
  // Limit 500, 100 overdue, 300 to fall due: with a sale of 100 the sum equals the limit (not held by the
  // limit test); a sale of 100,01 goes above it.
  RegrasPagamento::OpcoesLimite o;
  o.compraAtual = Cm("100,00");
  auto r = RegrasPagamento::AvaliaLimite("2", Cm("500"), Cm("0"), Cm("400"), true, o);
  EXPECT_FALSE(r.bloqueia);
  ASSERT_EQ(r.mensagens.size(), 1);  // to fall due only warns
  o.compraAtual = Cm("100,01");
  r = RegrasPagamento::AvaliaLimite("2", Cm("500"), Cm("0"), Cm("400"), true, o);
  EXPECT_TRUE(r.bloqueia);
  ASSERT_EQ(r.mensagens.size(), 2);
  EXPECT_EQ(r.mensagens[1], "Cliente já atingiu seu limite de compra." + cr + "Vencidas: 0,00" + cr + "A vencer: 400,00" +
                                cr + "Compra Atual: 100,01" + cr + "Total Geral: 500,01" + cr + "Limite  : 500,00");
  // The counter sale's rule is unchanged: the sum reaching the limit holds.
  EXPECT_TRUE(RegrasPagamento::AvaliaLimite("2", Cm("400"), Cm("0"), Cm("400"), true).bloqueia);
}
