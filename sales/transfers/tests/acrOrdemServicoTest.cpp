// The service-order report over orders the test writes: equipment with and without hours or
// parts, hours priced by the service or by the collaborator's rate, parts by quantity and
// price, collaborator totals over lines ordered by collaborator, read back from the PDF.

#include "sales/transfers/ordemservico/acrOrdemServico.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Document.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/PdfText.h"

#include <QTemporaryDir>

namespace {

class OrdemServicoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    auto ex = [](const char* sql, const QVariantList& v = {}) { cnnBanco.Execute(QString::fromUtf8(sql), v); };
    ex("insert into empresa (emp_codigo, emp_razao) values (1, 'Empresa')");
    ex("insert into estabelecimentos (emp_codigo, est_codigo, est_razao) values (1, 1, 'Loja Um')");
    // Collaborator 7 also exists in company 2 under another name and rate.
    ex("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_valor_hora) values (1, 7, 'ANA TECNICA', 20)");
    ex("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_valor_hora) values (1, 8, 'BRUNO AUX', 10)");
    ex("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_valor_hora) values (2, 7, 'OUTRA EMPRESA', 99)");
    ex("insert into tab_precos (emp_codigo, tab_codigo, tab_descr) values (1, 3, 'BALCAO')");
    for (auto [prod, descr, preco] : {std::tuple{"S1", "MAO DE OBRA", 0}, std::tuple{"S2", "REVISAO", 50},
                                      std::tuple{"P1", "PECA UM", 4}})
      ex("insert into produtos (prod_codigo, prod_descr) values (?, ?)", {QString::fromLatin1(prod), QString::fromLatin1(descr)});
    for (auto [prod, preco] : {std::pair{"S1", 0}, std::pair{"S2", 50}, std::pair{"P1", 4}})
      ex("insert into precos (emp_codigo, est_codigo, tab_codigo, prod_codigo, pre_valor) values (1, 1, 3, ?, ?)",
         {QString::fromLatin1(prod), preco});
    ex("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, cf_docto, col_codigo, tab_codigo, "
       "os_abertura) values (1, 1, 42, 'A', '111.222.333-44', 7, 3, ?)",
       {QDateTime(QDate(2026, 3, 2), QTime())});
    // Equipment 3 with hours and parts, equipment 4 with parts only, 5 with nothing.
    for (auto [item, nome] : {std::pair{3, "FURADEIRA"}, std::pair{4, "SERRA"}, std::pair{5, "LIXADEIRA"}})
      ex("insert into ordservico_equipto (emp_codigo, est_codigo, os_numero, os_compl, os_item, os_produto, os_marca, "
         "os_defeito) values (1, 1, 42, 'A', ?, ?, 'MARCA', 'NAO LIGA')",
         {item, QString::fromLatin1(nome)});
    // Hours written with the collaborators interleaved.
    int id = 0;
    for (auto [col, prod, minutos] : {std::tuple{7, "S1", 90}, std::tuple{8, "S1", 30}, std::tuple{7, "S2", 60}})
      ex("insert into ordservico_apontamento (emp_codigo, est_codigo, os_numero, os_compl, os_equipto, col_codigo, "
         "prod_codigo, os_data, os_hora_ini, os_hora_fin, os_horas) values (1, 1, 42, 'A', 3, ?, ?, ?, ?, '12:00', ?)",
         {col, QString::fromLatin1(prod), QDateTime(QDate(2026, 3, 3), QTime()), QStringLiteral("0%1:00").arg(++id), minutos});
    int item = 0;
    for (auto [equipto, col, qtde] : {std::tuple{3, 8, "2.5"}, std::tuple{3, 7, "1"}, std::tuple{3, 8, "1"},
                                      std::tuple{4, 7, "3"}})
      ex("insert into ordservico_itens (emp_codigo, est_codigo, os_numero, os_compl, os_item, prod_codigo, os_qtde, "
         "col_codigo, os_equipto) values (1, 1, 42, 'A', ?, 'P1', ?, ?, ?)",
         {++item, QString::fromLatin1(qtde), col, equipto});
  }
  QStringList imprime() {
    EXPECT_TRUE(FuncoesDiv::abretabela(
        adoRSRelatorio,
        "select o.os_numero, o.os_compl, o.cf_docto, 'CLIENTE' as cf_nome, o.os_abertura, o.os_encerra, o.col_codigo, "
        "c.col_nome, o.tab_codigo, t.tab_descr from ordservico o, colaboradores c, tab_precos t where c.emp_codigo = "
        "o.emp_codigo and c.col_codigo = o.col_codigo and t.emp_codigo = o.emp_codigo and t.tab_codigo = o.tab_codigo",
        cnnBanco, 1));
    acrOrdemServico& r = acrOrdemServico::instancia();
    r.run();
    QStringList linhas;
    for (const QStringList& p : reporttest::pdfPages(r.document(), dir)) linhas << p;
    return linhas;
  }
  QTemporaryDir dir;
};

TEST_P(OrdemServicoTest, HoursAndPartsPerEquipmentWithCollaboratorTotals) {
  const QStringList l = imprime();
  const QString t = l.join('\n');
  EXPECT_TRUE(t.contains("Número O.S. : 000042 / A")) << t.toStdString();
  EXPECT_TRUE(t.contains("Vendedor : 007 ANA TECNICA"));
  EXPECT_TRUE(t.contains("Tab. Preço : 003 BALCAO"));
  EXPECT_TRUE(t.contains("Equipamento : 000003"));
  EXPECT_FALSE(t.contains("OUTRA EMPRESA"));
  // Equipment 3: 90 minutes at 20,00 = 30,00; the priced service 50,00; 30 minutes at 10,00.
  const QStringList executores = l.filter("Total Executor :");
  EXPECT_EQ(executores, (QStringList{"Total Executor : 02:30 50,00 30,00", "Total Executor : 00:30 0,00 5,00",
                                     "Total Executor : 4,00", "Total Executor : 14,00", "Total Executor : 12,00"}));
  const QStringList equipamentos = l.filter("Total Equipamento :");
  EXPECT_EQ(equipamentos, (QStringList{"Total Equipamento : 03:00 50,00 35,00", "Total Equipamento : 18,00",
                                       "Total Equipamento : 12,00"}));
  // 2,5 x 4,00 = 10,00 on its own line.
  EXPECT_FALSE(l.filter(QRegularExpression("BRUNO AUX PECA UM 2,50 4,00 10,00")).isEmpty()) << t.toStdString();
  // Equipment 4 has no hours: the hours headings print only for equipment 3 (twice, one per
  // collaborator); equipment 5 prints neither list.
  EXPECT_EQ(l.filter(QRegularExpression("^Executor Data")).size(), 2);
  EXPECT_EQ(l.filter(QRegularExpression("^Executor Produto")).size(), 3);
  EXPECT_TRUE(t.contains("LIXADEIRA"));
  // A second preview gives the same pages.
  EXPECT_EQ(imprime(), l);
}

VESK_DB_SUITE(OrdemServicoTest);

}  // namespace
