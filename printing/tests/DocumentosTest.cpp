// The promissory notes, the consignment slip and the delivery protocol: every position of
// their lists, the documents that print nothing, and the protocol's failures.

#include "common/layout/ImprimeDireto.h"
#include "printing/ImpPedOrc.h"
#include "printing/tests/Fixture.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

using printingtest::DocumentoTest;

namespace {

class DocumentosTest : public DocumentoTest {
 protected:
  void SetUp() override {
    DocumentoTest::SetUp();
    if (IsSkipped()) return;
    gravaVenda();
  }

  void gravaConsignacao() {
    cnnBanco.Execute("insert into consignacao (emp_codigo, est_codigo, con_numero, con_compl, cf_docto, con_status, "
                     "col_codigo, con_data) values (1, 1, 7, 'C', '123.456.789-09', 'A', 7, ?)",
                     {QDateTime(QDate(2026, 1, 12), QTime(9, 30))});
    const struct {
      int item;
      const char* prod;
      double qtde, unit;
      QVariant devolvido, vendido;
    } itens[] = {{3, "789600", 1, 12, 0, QVariant()},
                 {1, "789100", 2, 4.5, QVariant(), 0},
                 {2, "789100", 5, 4.5, -1, 0},       // returned
                 {4, "789600", 1, 12, 0, -1},        // sold
                 {5, "789100", 1, 4.5, QVariant(), QVariant()}};
    for (const auto& i : itens)
      cnnBanco.Execute("insert into consig_item (emp_codigo, est_codigo, con_numero, con_compl, con_item, prod_codigo, "
                       "con_qtde, con_vlunit, con_itemdev, con_vendido) values (1, 1, 7, 'C', ?, ?, ?, ?, ?, ?)",
                       {i.item, QString::fromLatin1(i.prod), i.qtde, i.unit, i.devolvido, i.vendido});
  }

  void gravaEntrega(const QVariant& troco) {
    cnnBanco.Execute("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, ent_data, ent_ender, ent_bairro, "
                     "ent_cidade, ent_cep, ent_fone, ent_vr_troco, ent_observacao) values (1, 1, 42, 'A', ?, "
                     "'Rua B, 2', 'Centro', 'Campinas', '13010-000', '3232', ?, 'Portão azul')",
                     {QDateTime(QDate(2026, 1, 15), QTime(14, 30)), troco});
  }
};

// ---- promissory notes

TEST_P(DocumentosTest, OneNotePerInstalmentOwedByDueDateWithTheirWords) {
  layoutEco("41", "promissoria.sc$", "ImpPOMat", 60);
  ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora);
  EXPECT_TRUE(msgs().shown.isEmpty());
  const auto notas = documentos();
  ASSERT_EQ(notas.size(), 3);
  const struct {
    const char* vencto;
    const char* valor;
    const char* extenso;
    const char* data;
  } esperado[] = {
      {"15/02/2026", "1234,56", "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS)",
       "Quinze De Fevereiro De Dois Mil e Vinte e Seis"},
      {"15/03/2026", "8,5", "OITO REAIS E CINQUENTA CENTAVOS)", "Quinze De Março De Dois Mil e Vinte e Seis"},
      {"15/04/2026", "1", "UM REAL)", "Quinze De Abril De Dois Mil e Vinte e Seis"},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto& a = notas[i];
    EXPECT_EQ(a.value(17), "<Date>" + QString::fromLatin1(esperado[i].vencto));
    EXPECT_EQ(a.value(18), esperado[i].valor);
    EXPECT_EQ(a.value(19).simplified(), QString::fromUtf8(esperado[i].extenso));
    EXPECT_EQ(a.value(20).simplified(), QString::fromUtf8(esperado[i].data));
    EXPECT_EQ(a.value(34), QStringLiteral("%1/3").arg(i + 1));
    const QMap<int, QString> doPedido{
        {2, "-1,50"}, {3, "7"}, {4, "27,00"}, {5, "A"}, {6, "20/01/2026"}, {7, "15/01/2026"}, {8, "000042"},
        {9, "123.456.789-09"}, {10, "Campinas/SP"}, {11, "13010-000"}, {12, "Maria José da Silva"},
        {13, "(19) 3232-0000"}, {14, "Rua das Flores, 10"}, {15, "João Vendedor"}, {16, "25,50"}, {21, "15"},
        {22, "77"}, {23, "15/01/2026"}, {24, "Entregar à tarde#Portão azul<LF>fundos"}, {25, "Centro"}, {26, "2"},
        {27, "30/60 dias"}, {28, "5102"}, {29, "Venda de mercadoria"}, {30, "15"}, {31, "Mari"},
        {32, "Farmácia Modelo"}, {33, "12.345.678/0001-90"}, {35, "[rs 1]"}, {56, "[fechado]"}, {60, "[fechado]"}};
    for (auto it = doPedido.begin(); it != doPedido.end(); ++it) EXPECT_EQ(a.value(it.key()), it.value()) << it.key();
    for (int p = 36; p <= 55; ++p) EXPECT_EQ(a.value(p, "?"), "") << p;
  }
  // the unit names as the parameters stand on the day of printing
  param(3, "13", "Dólar");
  param(3, "14", "Dólares");
  QFile::remove(saida);
  ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora);
  EXPECT_EQ(documentos().value(2).value(19).simplified(), "UM DÓLAR)");
}

TEST_P(DocumentosTest, NotesOfAnAnonymousCustomerAndASaleWithoutNotes) {
  layoutEco("41", "promissoria.sc$", "ImpPOMat", 60);
  cnnBanco.Execute("update pedidos set cf_docto = '999.999.999-99', ped_cnpj = '987.654.321-00', ped_cliente = 'Balcão', "
                   "ped_cep = 13200000, ped_rom_ent = null");
  ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora);
  ASSERT_EQ(documentos().size(), 3);
  const auto a = documentos()[0];
  EXPECT_EQ(a.value(9), "987.654.321-00");
  EXPECT_EQ(a.value(12), "Balcão");
  EXPECT_EQ(a.value(11), "13200-000");
  EXPECT_EQ(a.value(21), "");
  EXPECT_EQ(a.value(30), "");
  EXPECT_EQ(a.value(31), "");

  // A consumer who gave no CPF or CNPJ: the notes print with the document empty.
  QFile::remove(saida);
  cnnBanco.Execute("update pedidos set ped_cnpj = null");
  ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora);
  EXPECT_TRUE(msgs().shown.isEmpty()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].text.toStdString());
  ASSERT_EQ(documentos().size(), 3);
  EXPECT_EQ(documentos()[2].value(9, "?"), "");
  EXPECT_EQ(documentos()[2].value(34), "3/3");

  QFile::remove(saida);
  cnnBanco.Execute("update pedidos_parcelas set parc_condicao = '000000003'");
  status.clear();
  ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_FALSE(impressoraUsada());
  EXPECT_TRUE(status.contains("Conectando com impressora..."));
  EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
}

TEST_P(DocumentosTest, ANoteWhoseValueIsMissingEndsThroughTheTrapAfterTheNotesSent) {
  layoutEco("41", "promissoria.sc$", "ImpPOMat", 60);
  cnnBanco.Execute("update pedidos_parcelas set parc_valor = null where parc_numero = 3");
  msgs().answer(ui::OK);
  ImpPedOrc::ImprimePromissorias(42, "A", layouttest::kImpressora);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Ocorreu um erro na impressão."));
  EXPECT_EQ(documentos().size(), 2);  // the two notes before it stay printed
}

// ---- consignment slip

TEST_P(DocumentosTest, TheConsignmentSlipOfTheOpenItems) {
  layoutEco("26", "consignacao.sc$", "ImpconMat", 38);
  gravaConsignacao();
  ImpPedOrc::ImprimeConsignacao(7, "C", layouttest::kImpressora);
  EXPECT_TRUE(msgs().shown.isEmpty());
  ASSERT_EQ(documentos().size(), 1);
  const auto a = documentos()[0];
  const QMap<int, QString> esperado{{2, "[rs 3]"}, {3, "15"}, {4, "C"}, {5, "Maria José da Silva"}, {6, "789100"},
                                    {7, "2"}, {8, "Dipirona 500mg"}, {9, "000007"}, {10, "João Vendedor"},
                                    // 2 x 4,50 + 1 x 12,00 + 1 x 4,50
                                    {11, "25,50"}, {12, "12/01/2026"}, {13, "[rs 1]"}, {34, "[fechado]"},
                                    {38, "[fechado]"}};
  for (auto it = esperado.begin(); it != esperado.end(); ++it) EXPECT_EQ(a.value(it.key()), it.value()) << it.key();
  for (int p = 14; p <= 33; ++p) EXPECT_EQ(a.value(p, "?"), "") << p;

  // the items in their order, walked by the layout
  layout(ImpPedOrc::Documento::Consignacao,
         procedimento("ImpconMat", 38, {{1, "t"}, {2, "itens"}},
                      "  Do Until itens.EOF\n    t = t & itens(\"con_item\") & \";\"\n    itens.MoveNext\n  Loop"));
  QFile::remove(saida);
  ImpPedOrc::ImprimeConsignacao(7, "C", layouttest::kImpressora);
  EXPECT_EQ(impresso(), "1;3;5;");
}

TEST_P(DocumentosTest, AConsignmentWithNothingOpenPrintsNothing) {
  layoutEco("26", "consignacao.sc$", "ImpconMat", 38);
  gravaConsignacao();
  cnnBanco.Execute("update consig_item set con_itemdev = -1");
  ImpPedOrc::ImprimeConsignacao(7, "C", layouttest::kImpressora);
  ImpPedOrc::ImprimeConsignacao(8, "C", layouttest::kImpressora);  // none of that number
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_FALSE(impressoraUsada());
  EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
  EXPECT_EQ(status.value(status.size() - 1), statusPadrao());
}

TEST_P(DocumentosTest, AConsignmentWithoutDateAndALongNumber) {
  layoutEco("26", "consignacao.sc$", "ImpconMat", 38);
  gravaConsignacao();
  cnnBanco.Execute("update consignacao set con_data = null, con_numero = 1234567");
  cnnBanco.Execute("update consig_item set con_numero = 1234567");
  ImpPedOrc::ImprimeConsignacao(1234567, "C", layouttest::kImpressora);
  ASSERT_EQ(documentos().size(), 1);
  EXPECT_EQ(documentos()[0].value(9), "1234567");
  EXPECT_EQ(documentos()[0].value(12), "  /  /    ");
}

// ---- delivery protocol

TEST_P(DocumentosTest, TheDeliveryProtocolsArguments) {
  layoutEco("45", "Entrega.sc$", "ImpProtEnt", 37);
  gravaEntrega(QVariant());
  ImpPedOrc::ImprimeProtocoloEntrega(42, "A", layouttest::kImpressora);
  ASSERT_EQ(documentos().size(), 1);
  const auto a = documentos()[0];
  const QMap<int, QString> esperado{{2, "000042"}, {3, "A"}, {4, "15/01/2026 14:30:00"}, {5, "Maria José da Silva"},
                                    {6, "Rua B, 2"}, {7, "Centro"}, {8, "Campinas"}, {9, "13010-000"},
                                    {10, "0,00"}, {11, "Portão azul"}, {12, ""}, {13, "25,50"}, {14, ""},
                                    {15, "3232"}, {33, "[fechado]"}, {37, "[fechado]"}};
  for (auto it = esperado.begin(); it != esperado.end(); ++it) EXPECT_EQ(a.value(it.key()), it.value()) << it.key();
  for (int p = 16; p <= 32; ++p) EXPECT_EQ(a.value(p, "?"), "") << p;
  EXPECT_FALSE(status.contains("Preenchendo campos..."));

  // with change to take, an agreement company and a delivery at midnight
  cnnBanco.Execute("update entregas set ent_vr_troco = 1234.5, ent_data = ?", {QDateTime(QDate(2026, 1, 16), QTime(0, 0))});
  cnnBanco.Execute("update pedidos set con_codigo = 20, con_cod_conv = 1, con_web = 0");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_cod_conv, con_web, con_nome) values (20, 1, 0, 'Metalúrgica')");
  QFile::remove(saida);
  ImpPedOrc::ImprimeProtocoloEntrega(42, "A", layouttest::kImpressora);
  ASSERT_EQ(documentos().size(), 1);
  EXPECT_EQ(documentos()[0].value(4), "16/01/2026");
  EXPECT_EQ(documentos()[0].value(10), "1.234,50");
  EXPECT_EQ(documentos()[0].value(12), "Metalúrgica");
}

TEST_P(DocumentosTest, TheDeliveryProtocolOfACustomerWithoutARegisterRow) {
  layoutEco("45", "Entrega.sc$", "ImpProtEnt", 37);
  gravaEntrega(QVariant());
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('999.999.999-99', 'CONSUMIDOR')");
  const struct {
    const char* nome;
    const char* docto;
    QVariant cliente;
    const char* impresso;
  } casos[] = {
      {"consumer, no register row", "999.999.999-99", QStringLiteral("JOÃO DA SILVA"), "JOÃO DA SILVA"},
      {"document not on file", "111.222.333-44", QStringLiteral("PEDRO"), "PEDRO"},
      {"registered anonymous customer with a typed name", "999.999.999-99", QStringLiteral("ANA"), "ANA"},
      {"registered anonymous customer, no name typed", "999.999.999-99", QVariant(), "CONSUMIDOR"},
      {"registered customer", "123.456.789-09", QVariant(), "Maria José da Silva"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const bool semLinha = QString::fromUtf8(c.nome).startsWith("consumer");
    if (semLinha) cnnBanco.Execute("delete from clifor where cf_docto = '999.999.999-99'");
    cnnBanco.Execute("update pedidos set cf_docto = ?, ped_cliente = ?", {QString::fromLatin1(c.docto), c.cliente});
    QFile::remove(saida);
    ImpPedOrc::ImprimeProtocoloEntrega(42, "A", layouttest::kImpressora);
    EXPECT_TRUE(msgs().shown.isEmpty());
    ASSERT_EQ(documentos().size(), 1);
    EXPECT_EQ(documentos()[0].value(5), QString::fromUtf8(c.impresso));
    EXPECT_EQ(documentos()[0].value(6), "Rua B, 2");
    if (semLinha) cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('999.999.999-99', 'CONSUMIDOR')");
  }
}

TEST_P(DocumentosTest, ASaleWithoutDeliveryPrintsNothingAndAFailureReachesTheCaller) {
  layoutEco("45", "Entrega.sc$", "ImpProtEnt", 37);
  ImpPedOrc::ImprimeProtocoloEntrega(42, "A", layouttest::kImpressora);
  EXPECT_FALSE(impressoraUsada());
  EXPECT_TRUE(msgs().shown.isEmpty());

  gravaEntrega(10);
  layout(ImpPedOrc::Documento::Entrega, procedimento("ImpProtEnt", 37, {{1, "t"}}, "  t = 1 / 0"));
  int erro = 0;
  try {
    ImpPedOrc::ImprimeProtocoloEntrega(42, "A", layouttest::kImpressora);
  } catch (const vb::Error& e) {
    erro = e.number();
  }
  EXPECT_EQ(erro, 11);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
  EXPECT_FALSE(impressoraUsada());
  EXPECT_TRUE(logErros().isEmpty());

  // the printer and layout messages end it normally
  msgs().answer(ui::OK);
  ImpPedOrc::ImprimeProtocoloEntrega(42, "A", "Impressora que não existe");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].title, "Erro");
}

TEST_P(DocumentosTest, AMissingLayoutOrAnUnknownPrinterOfEachDocument) {
  const struct {
    const char* chave;
    std::function<void(const QString&)> imprime;
  } casos[] = {
      {"41", [](const QString& i) { ImpPedOrc::ImprimePromissorias(42, "A", i); }},
      {"26", [](const QString& i) { ImpPedOrc::ImprimeConsignacao(7, "C", i); }},
      {"45", [](const QString& i) { ImpPedOrc::ImprimeProtocoloEntrega(42, "A", i); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    msgs().reset();
    msgs().answer(ui::OK);
    parametro(c.chave, root->file("dados/nao_existe.sc$"));
    c.imprime(layouttest::kImpressora);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_TRUE(msgs().shown[0].text.startsWith("O arquivo de script para impressão"));
    msgs().reset();
    msgs().answer(ui::OK);
    layoutEco(c.chave, "qualquer.sc$", "X", 2);
    c.imprime("Impressora que não existe");
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Erro na impressora, verifique.");
  }
  EXPECT_FALSE(impressoraUsada());
}

VESK_DB_SUITE(DocumentosTest);

}  // namespace
