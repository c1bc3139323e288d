// The printed order and quote and the service-order time entries, laid out by the report
// engine over a recorded sale: header and customer fields, the payment tables, the footer's
// colours, the page numbers; minutes as hours and minutes with their group totals.

#include "printing/acrOrdemServicoApont.h"
#include "printing/acrPedidos.h"
#include "printing/tests/Fixture.h"

#include <QRegularExpression>

using printingtest::DocumentoTest;

namespace {

class DesenhosTest : public DocumentoTest {
 protected:
  void SetUp() override {
    DocumentoTest::SetUp();
    if (IsSkipped()) return;
    gravaVenda();
    cnnBanco.Execute("update empresa set emp_razao = 'Farmácia Modelo Ltda' where emp_codigo = 1");
    cnnBanco.Execute("update pedidos set ped_previsao = ?, ped_subtotal = 27, ped_difer = -1.5, ped_total = 25.5",
                     {QDateTime(QDate(2026, 1, 22), QTime())});
    cnnBanco.Execute("update pedidos_itens set item_subtotal = item_total, item_difer = 0, item_peso = 0");
    relogio().set(QDateTime(QDate(2026, 2, 3), QTime(14, 5, 9)));
  }

  // Runs the design over the order's item lines, as the print operations hand it over.
  const report::Document& imprime(report::Report& r) {
    EXPECT_TRUE(acrPedidos::AbreItens(adoRSRelatorio, 42, "A"));
    adoRSRelatorio.MoveFirst();
    r.run();
    return r.document();
  }
  static QString texto(const report::Document& d, int pagina = 0) { return d.pageText(pagina); }
  // The fill colour behind the box's first line of text.
  static QColor fundo(const report::Document& d, const QString& primeiraLinha) {
    const auto& itens = d.pages[0].items;
    for (int i = 0; i < itens.size(); ++i)
      if (itens[i].kind == report::PageItem::Text && itens[i].text == primeiraLinha)
        for (int j = i - 1; j >= 0; --j)
          if (itens[j].kind == report::PageItem::Rect && itens[j].rect.contains(itens[i].rect.center()))
            return itens[j].fill;
    return {};
  }
  // The plan simulation's six columns: two plans, each followed by an empty row.
  static void planosSimulados() {
    xaImpressaoPedido.ReDim(1, 0, 0, 5);
    for (const QStringList& c : {QStringList{"A VISTA", "1", "15/01/2026", "27,00", "-1,35", "25,65"}, QStringList{},
                                 QStringList{"30/60", "1", "15/02/2026", "13,50", "", ""},
                                 QStringList{"30/60", "2", "15/03/2026", "13,50", "0,00", "27,00"}, QStringList{}}) {
      const int r = xaImpressaoPedido.AppendRow();
      for (int i = 0; i < c.size(); ++i) xaImpressaoPedido(r, i) = c[i];
    }
  }
  static QStringList linhasDe(const QString& t, const QStringList& inicios) {
    QStringList r;
    for (const QString& l : t.split('\n'))
      for (const QString& i : inicios)
        if (l.startsWith(i)) {
          r << l;
          break;
        }
    return r;
  }
};

TEST_P(DesenhosTest, TheOrderWithItsHeaderCustomerSellerItemsInstalmentsAndTotals) {
  planosSimulados();  // a quote's plans printed before: the order replaces them with its instalments
  const QString t = texto(imprime(acrPedidos::instancia()));
  EXPECT_EQ(linhasDe(t, {"Pedido", "Farm", "Pág.", "Nº", "Cliente", "Endereço", "13010", "Vendedor", "1 ", "2 ", "3 ",
                         "Parcelas", "Plano", "30/60", "acr"}),
            QStringList({"Pedido 03/02/2026", "Farmácia Modelo Ltda", "Pág.: 001 / 001",
                         "Nº Pedido: 42 Complemento: A Data: 15/01/2026 Prev. Entrega: 22/01/2026",
                         "Cliente: 15 - Maria José da Silva Docto: 123.456.789-09",
                         "Endereço: Rua das Flores, 10 Centro", "13010-000 Campinas/SP", "Vendedor: 7 - João Vendedor",
                         "1 Dipirona 500mg 4,50 2,000 0,000 9,00 0,00 9,00", "2 Soro 12,00 1,500 0,000 18,00 0,00 18,00",
                         "3 Dipirona 500mg 4,50 1,000 0,000 4,50 0,00 4,50", "Parcelas Subtotal: 27,00",
                         "Plano Parc. Vencimento Valor Ajuste: -1,50", "30/60 DIAS 1 15/03/2026 8,50 Total: 25,50",
                         "30/60 DIAS 2 15/02/2026 1.234,56", "30/60 DIAS 3 15/04/2026 1,00",
                         "30/60 DIAS 4 15/01/2026 10,00", "acrPedido.rdf Sistema Tarnel"}));
  EXPECT_TRUE(t.contains("14:05:09"));
  ASSERT_EQ(xaImpressaoPedido.UpperBound(1), 4);
  EXPECT_EQ(xaImpressaoPedido.UpperBound(2), 3);
  EXPECT_EQ(xaImpressaoPedido(2, 3).toString(), "1.234,56");
  EXPECT_TRUE(status.contains("Lendo parcelas..."));
}

TEST_P(DesenhosTest, ATypedCustomerAndAnOrderWithoutPaymentCondition) {
  cnnBanco.Execute("update pedidos set ped_cliente = 'José Balcão', ped_cnpj = '987', ped_endereco = 'Av. Um', "
                   "ped_bairro = null, ped_cep = null, ped_cidade = 'Itu', ped_uf = 'SP', cpr_num = null");
  cnnBanco.Execute("update clifor set cf_codigo = null");
  const QString t = texto(imprime(acrPedidos::instancia()));
  EXPECT_EQ(linhasDe(t, {"Cliente", "Endereço", "/SP", "Itu"}),
            QStringList({"Cliente: José Balcão Docto: 987", "Endereço: Av. Um", "Itu/SP"}));
  // The instalments still print, under an empty plan.
  EXPECT_EQ(linhasDe(t, {"1 15/03", "2 15/02", "3 15/04", "4 15/01"}).size(), 4);
  EXPECT_EQ(acrPedidos::instancia().field("fldPlano").value().toString(), "\r\r\r\r");

  cnnBanco.Execute("update pedidos set ped_cep = '13300100'");
  cnnBanco.Execute("update clifor set cf_codigo = '15'");
  EXPECT_TRUE(texto(imprime(acrPedidos::instancia())).contains("13300-100 Itu/SP"));
  EXPECT_TRUE(texto(acrPedidos::instancia().document()).contains("Cliente: 15 - José Balcão"));
}

TEST_P(DesenhosTest, TheFooterBoxesSwitchBetweenWhiteAndLightGreyOnEachLayout) {
  acrPedidos& r = acrPedidos::instancia();
  const QColor antes = fundo(imprime(r), "30/60 DIAS");
  const QColor depois = fundo(imprime(r), "30/60 DIAS");
  EXPECT_NE(antes, depois);
  for (const QColor& c : {antes, depois}) EXPECT_TRUE(c == QColor(Qt::white) || c == acrPedidos::CinzaClaro());
  for (report::TextBox* t : {r.fldParc, r.fldVencto, r.fldValor, r.fldAjuste, r.fldTotal})
    EXPECT_EQ(t->backColor(), r.fldPlano->backColor()) << t->name().toStdString();
  EXPECT_EQ(fundo(r.document(), "-1,50"), r.fldPlano->backColor());
  EXPECT_FALSE(r.fldSubtotal->backColor().isValid());
}

TEST_P(DesenhosTest, APrintOfTwoPagesNumbersThemOfTheTotal) {
  for (int i = 4; i <= 45; ++i)
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_qtde, item_vlunit, item_total) values (1, 1, 42, 'A', ?, '789100', 1, 1, 1)",
                     {i});
  const report::Document& d = imprime(acrPedidos::instancia());
  ASSERT_EQ(d.pageCount(), 2);
  EXPECT_TRUE(texto(d, 0).contains("Pág.: 001 / 002"));
  EXPECT_TRUE(texto(d, 1).contains("Pág.: 002 / 002"));
  EXPECT_TRUE(texto(d, 1).contains("Farmácia Modelo Ltda"));
  EXPECT_TRUE(texto(d, 1).contains("30/60 DIAS 4 15/01/2026 10,00"));
}

TEST_P(DesenhosTest, TheQuoteCopiesThePlansWithTheirEmptyRowsAfterTheLastItem) {
  planosSimulados();
  const xarray::XArray planos = xaImpressaoPedido;
  acrOrcamento& q = acrOrcamento::instancia();
  const QString t = texto(imprime(q));
  EXPECT_EQ(linhasDe(t, {"Orça", "Nº", "Cliente", "Endereço", "Sumaré", "Subtotal", "Formas", "Plano", "A VISTA", "30/60",
                         "acr"}),
            QStringList({"Orçamento 03/02/2026", "Nº Pedido: 42 Complemento: A Data: 15/01/2026",
                         "Cliente: Maria José da Silva Docto: 123.456.789-09", "Endereço:", "Sumaré/",
                         "Subtotal: 27,00", "Formas de Pagamento", "Plano Parc. Vencimento Valor Ajuste Total",
                         "A VISTA 1 15/01/2026 27,00 -1,35 25,65", "30/60 1 15/02/2026 13,50",
                         "30/60 2 15/03/2026 13,50 0,00 27,00", "acrOrcamento.rdf Sistema Tarnel"}));
  EXPECT_FALSE(t.contains("25,50"));  // the quote's own adjustment and total are not printed
  EXPECT_FALSE(t.contains("Prev. Entrega"));
  EXPECT_EQ(q.field("fldPlano").value().toString(), "A VISTA\r\r30/60\r30/60\r\r");
  EXPECT_EQ(q.field("fldTotal").value().toString(), "25,65\r\r\r27,00\r\r");
  EXPECT_FALSE(q.fields().contains("fldBairro"));
  EXPECT_EQ(xaImpressaoPedido, planos);  // only read
  // The empty row keeps its line: the second plan starts two lines below the first.
  double yVista = 0, y3060 = 0;
  for (const report::PageItem& it : q.document().pages[0].items) {
    if (it.text == "A VISTA") yVista = it.rect.top();
    if (it.text == "30/60" && y3060 == 0) y3060 = it.rect.top();
  }
  EXPECT_GT(y3060 - yVista, 1.5 * report::cm(0.4));
}

TEST_P(DesenhosTest, AQuoteOfATypedCustomerAndAnEmptyPlanTable) {
  cnnBanco.Execute("update pedidos set ped_cliente = 'José Balcão', ped_cnpj = null, ped_endereco = 'Av. Um', "
                   "ped_cep = null, ped_cidade = 'Itu', ped_uf = 'SP'");
  cnnBanco.Execute("update clifor set cf_cep = 13010000");
  xaImpressaoPedido = xarray::XArray();
  acrOrcamento& q = acrOrcamento::instancia();
  const QString t = texto(imprime(q));
  EXPECT_EQ(linhasDe(t, {"Cliente", "Endereço", "Itu", "130"}),
            QStringList({"Cliente: José Balcão Docto:", "Endereço: Av. Um", "Itu/SP"}));
  EXPECT_TRUE(t.contains("Plano Parc. Vencimento Valor Ajuste Total"));
  EXPECT_EQ(q.field("fldPlano").value().toString(), "");
}

// The equipment sub-report of the service-order report, as far as the time entries need it:
// one row per equipment item, whose entries it hands to a new time-entry design.
class acrOrdemServicoEquipto : public report::Report {
 public:
  explicit acrOrdemServicoEquipto(QList<int> itens) : itens_(std::move(itens)) {
    Detail().setHeight(report::cm(1));
    srOrdemServicoApontamentos = &Detail().addSubReport("srOrdemServicoApontamentos", 0, 0, report::cm(19.21), report::cm(1));
  }
  report::SubReport* srOrdemServicoApontamentos;
  void ActiveReport_ReportStart() override {
    srOrdemServicoApontamentos->setReport(std::make_unique<acrOrdemServicoApont>());
    linha_ = 0;
  }
  void ActiveReport_FetchData(bool& eof) override {
    if (linha_ >= itens_.size()) return;
    static_cast<acrOrdemServicoApont*>(srOrdemServicoApontamentos->report())
        ->DefineFonte("select a.col_codigo, c.col_nome, a.os_data, a.os_hora_ini, a.os_hora_fin, d.prod_descr, "
                      "coalesce(e.pre_valor, 0) as preco_servico, iif(coalesce(e.pre_valor, 0) = 0, a.os_horas / 60.0 * "
                      "c.col_valor_hora, 0) as preco_horas, a.os_horas from ordservico_apontamento a inner join "
                      "colaboradores c on c.emp_codigo = a.emp_codigo and c.col_codigo = a.col_codigo inner join produtos d "
                      "on d.prod_codigo = a.prod_codigo left join precos e on e.emp_codigo = a.emp_codigo and "
                      "e.est_codigo = a.est_codigo and e.prod_codigo = a.prod_codigo and e.tab_codigo = 1 "
                      "where a.emp_codigo = 1 and a.est_codigo = 1 and a.os_numero = 300 and a.os_equipto = ? order by a.id",
                      {itens_[linha_++]});
    eof = false;
  }

 private:
  QList<int> itens_;
  int linha_ = 0;
};

TEST(OrdemServicoApont, MinutesAsHoursAndMinutes) {
  const struct {
    const char* texto;
    const char* esperado;
  } casos[] = {{"0", "00:00"}, {"", "00:00"}, {"59", "00:59"},     {"60", "01:00"},
               {"125", "02:05"}, {"6000", "100:00"}, {"59.6", "01:00"}, {"x", "00:00"}};
  for (const auto& c : casos)
    EXPECT_EQ(acrOrdemServicoApont::HorasMinutos(c.texto), c.esperado) << c.texto;
}

TEST_P(DesenhosTest, TheTimeEntriesOfAnItemByExecutorWithTheirTotals) {
  cnnBanco.Execute("update colaboradores set col_valor_hora = 30");
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_unidade, prod_abrev) values ('S1', 'Reparo', 'UN', 'R')");
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, '789600', 1, 40)");
  const struct {
    int col;
    int minutos;
    const char* prod;
  } entradas[] = {{7, 50, "S1"}, {7, 70, "S1"}, {8, 0, "S1"}, {8, 59, "S1"}, {8, 60, "789600"},
                  {8, 125, "S1"}, {8, 6000, "S1"}, {7, 10, "S1"}};
  for (const auto& e : entradas)
    cnnBanco.Execute("insert into ordservico_apontamento (emp_codigo, est_codigo, os_numero, os_compl, os_equipto, "
                     "col_codigo, prod_codigo, os_data, os_hora_ini, os_hora_fin, os_horas) values "
                     "(1, 1, 300, 'B', 1, ?, ?, ?, '08:00', '09:00', ?)",
                     {e.col, QString::fromLatin1(e.prod), QDateTime(QDate(2026, 1, 10), QTime()), e.minutos});
  acrOrdemServicoEquipto r({1});
  r.run();
  const QString t = texto(r.document());
  EXPECT_EQ(linhasDe(t, {"Executor", "João", "Ana", "Total"}),
            QStringList({"Executor Data Início Fim Total Serviço Preço Serviço Preço Horas",
                         "João Vendedor 10/01/2026 08:00 09:00 00:50 Reparo 0,00 25,00",
                         "João Vendedor 10/01/2026 08:00 09:00 01:10 Reparo 0,00 35,00",
                         "Total Executor : 02:00 0,00 60,00",
                         "Executor Data Início Fim Total Serviço Preço Serviço Preço Horas",
                         "Ana Balcão 10/01/2026 08:00 09:00 00:00 Reparo 0,00 0,00",
                         "Ana Balcão 10/01/2026 08:00 09:00 00:59 Reparo 0,00 29,50",
                         "Ana Balcão 10/01/2026 08:00 09:00 01:00 Soro 40,00 0,00",
                         "Ana Balcão 10/01/2026 08:00 09:00 02:05 Reparo 0,00 62,50",
                         "Ana Balcão 10/01/2026 08:00 09:00 100:00 Reparo 0,00 3.000,00",
                         "Total Executor : 104:04 40,00 3.092,00",
                         "Executor Data Início Fim Total Serviço Preço Serviço Preço Horas",
                         "João Vendedor 10/01/2026 08:00 09:00 00:10 Reparo 0,00 5,00",
                         "Total Executor : 00:10 0,00 5,00", "Total Equipamento : 106:14 40,00 3.157,00"}));
}

VESK_DB_SUITE(DesenhosTest);

}  // namespace
