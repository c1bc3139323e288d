// The order, quote and receipt: every position of the argument list and its formats, the
// layout of each kind, the staff-agreement layout, the receipt on screen, and the ends.

#include "common/relatorio/frmViewer.h"
#include "printing/ImpPedOrc.h"
#include "printing/tests/Fixture.h"
#include "tests/support/main/ScriptedModals.h"
#include "common/layout/ImprimeDireto.h"
#include "platform/vb/Cp1252.h"

using printingtest::DocumentoTest;

namespace {

class ImprimePedidoTest : public DocumentoTest {
 protected:
  void SetUp() override {
    DocumentoTest::SetUp();
    if (IsSkipped()) return;
    gravaVenda();
    layoutEco("23", "pedido.sc$", "ImpPOMat", 59);
    layoutEco("24", "comprov.sc$", "ImpPOMat", 59);
  }

  QMap<int, QString> imprimeUm(short tipo = 2, bool cancelado = false) {
    QFile::remove(saida);
    ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, tipo, cancelado);
    EXPECT_TRUE(msgs().shown.isEmpty()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].text.toStdString());
    const auto docs = documentos();
    EXPECT_EQ(docs.size(), 1);
    return docs.value(0);
  }
};

TEST_P(ImprimePedidoTest, EveryPositionOfARegisteredCustomersReceipt) {
  const QMap<int, QString> a = imprimeUm();
  const QMap<int, QString> esperado{
      {2, "-1,50"}, {3, "7"}, {4, "27,00"}, {5, "A"}, {6, "20/01/2026"}, {7, "15/01/2026"}, {8, "000042"},
      {9, "123.456.789-09"}, {10, "Campinas/SP"}, {11, "13010-000"}, {12, "Maria José da Silva"},
      {13, "(19) 3232-0000"}, {14, "Rua das Flores, 10"}, {15, "João Vendedor"}, {16, "25,50"},
      {17, "[rs 4]"},  // three sold lines and the returned one
      {18, "[rs 4]"}, {19, "15"}, {20, "77"}, {21, "15/01/2026"},
      // a carriage return and line feed pair becomes "#", a line feed alone stays
      {22, "Entregar à tarde#Portão azul<LF>fundos"}, {23, "Centro"}, {24, "2"}, {25, "30/60 dias"}, {26, "5102"},
      {27, "Venda de mercadoria"}, {28, "15"}, {29, "Mari"}, {30, "300"}, {31, "B"}, {32, "[rs 1]"}, {33, "[rs 1]"},
      {34, "[rs 0]"}, {35, "Dr. Paulo Souza"}, {36, "False"}, {37, "2"}, {38, ""}, {39, ""},
      {40, "Autorizador versao 1.0.0"}, {53, "12345"}, {54, ""},
      {55, "[rs 2]"},  // the sale's cash movement only, not another user's of the same time
      {56, "[rs 1]"}, {57, "[fechado]"}, {58, "[fechado]"}, {59, "[fechado]"}};
  for (auto it = esperado.begin(); it != esperado.end(); ++it) EXPECT_EQ(a.value(it.key()), it.value()) << it.key();
  for (int p = 41; p <= 52; ++p) EXPECT_EQ(a.value(p, "?"), "") << p;
  EXPECT_EQ(a.size(), 58);
  EXPECT_FALSE(ImpPedOrc::ImprimeDireto::Aberta());
  EXPECT_EQ(status.value(status.size() - 1), statusPadrao());
}

TEST_P(ImprimePedidoTest, AnAnonymousCustomerAndEmptyValues) {
  cnnBanco.Execute("update pedidos set cf_docto = '999.999.999-99', ped_cnpj = '987.654.321-00', ped_cliente = 'Balcão', "
                   "ped_cidade = 'Jundiaí', ped_uf = 'SP', ped_cep = null, ped_fone = '1111', ped_endereco = 'Av. Um', "
                   "ped_bairro = 'Vila', ped_entrega = null, ped_emissao = null, ped_rom_ent = 0, ped_status = null, "
                   "ped_numero = 7654321, col_codigo = null, cpr_num = null, med_crm = '999'");
  cnnBanco.Execute("update ordservico set ped_numero = 0");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_codigo, cf_apelido) values ('999.999.999-99', 'CONSUMIDOR', "
                   "'1', 'CONS')");
  QFile::remove(saida);
  ImpPedOrc::ImprimePedido(7654321, "A", layouttest::kImpressora, 2, false);
  ASSERT_EQ(documentos().size(), 1);
  const QMap<int, QString> a = documentos()[0];
  const QMap<int, QString> esperado{{3, ""}, {6, "  /  /    "}, {8, "7654321"}, {9, "987.654.321-00"}, {10, "Jundiaí/SP"},
                                    {11, "00000-000"}, {12, "Balcão"}, {13, "1111"}, {14, "Av. Um"}, {15, ""},
                                    {19, ""}, {21, "  /  /    "}, {23, "Vila"}, {25, ""}, {28, ""}, {29, ""},
                                    {30, ""}, {31, ""}, {35, ""}, {37, "0"}, {53, "999"}};
  for (auto it = esperado.begin(); it != esperado.end(); ++it) EXPECT_EQ(a.value(it.key()), it.value()) << it.key();
}

TEST_P(ImprimePedidoTest, TheKindChoosesTheLayoutAndTheCancellationReceiptSaysTrue) {
  layout(ImpPedOrc::Documento::Pedido, procedimento("ImpPOMat", 59, {{1, "t"}, {59, "s"}}, "  t = \"pedido \" & s.State"));
  QFile::remove(saida);
  ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 1, false);
  EXPECT_EQ(impresso(), "pedido 0");
  EXPECT_EQ(imprimeUm(10, true).value(36), "True");
}

TEST_P(ImprimePedidoTest, LineSellersOrderTheItemsAndAnUnregisteredOneIsLeftOut) {
  param(6, "86", "S");
  layout(ImpPedOrc::Documento::Comprovante,
         procedimento("ImpPOMat", 59, {{1, "t"}, {17, "itens"}},
                      "  Do Until itens.EOF\n"
                      "    t = t & itens(\"col_codigo\") & \":\" & itens(\"col_nome\") & \":\" & itens(\"item_total\") & \";\"\n"
                      "    itens.MoveNext\n  Loop"));
  ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 2, false);
  const QString t = vb::fromCp1252(impresso());
  // seller 8's two lines (sold and returned) in either order, then seller 7's
  EXPECT_TRUE(t == "8:Ana Balcão:18;8:Ana Balcão:12;7:João Vendedor:9;" ||
              t == "8:Ana Balcão:12;8:Ana Balcão:18;7:João Vendedor:9;")
      << t.toStdString();
}

TEST_P(ImprimePedidoTest, TheStaffAgreementRunsItsLayoutBesideTheParametersFileWithASixtiethArgument) {
  // the parameter's file is not named comprov.sc$: the layout is still taken from its folder
  const QString caminho = layoutEco("24", "recibo_balcao.sc$", "ImpPOMat", 59);
  arquivo("comprov_corvane.sc$", eco("ImpPOMat", 60).toUtf8());
  cnnBanco.Execute("update pedidos set con_codigo = 1050, con_cod_conv = 5, con_web = 0");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_cod_conv, con_web, con_nome) values (1050, 5, 0, 'Funcionários')");
  QMap<int, QString> a = imprimeUm();
  EXPECT_EQ(a.size(), 59);
  EXPECT_EQ(a.value(60), "<Long>1050");
  EXPECT_EQ(a.value(39), "1050 - Funcionários");
  EXPECT_EQ(a.value(34), "[rs 1]");

  // the COMUNIX agreement code goes before the order's
  intConvenioComunix = 408;
  cnnBanco.Execute("update pedidos set con_codigo = 33");
  a = imprimeUm(1);  // the order document too
  EXPECT_EQ(a.value(60), "<Long>408");
  EXPECT_EQ(a.value(39), "NE - checar cadastro");
  EXPECT_EQ(a.value(34), "[rs 0]");
  intConvenioComunix = 0;
  // without the agreement the parameter's own file
  cnnBanco.Execute("update pedidos set con_codigo = null");
  EXPECT_EQ(imprimeUm().size(), 58);
  EXPECT_TRUE(QFile::exists(caminho));
}

TEST_P(ImprimePedidoTest, OnScreenTheTextIsShownAndNoPrinterIsContacted) {
  param(6, "140", "S");
  layout(ImpPedOrc::Documento::Comprovante,
         procedimento("ImpPOMat", 59, {{1, "t"}}, "  t = Chr(27) & \"@RECIBO\" & vbCrLf & \"linha 2\" & Chr(12)"));
  QString pagina;
  testkit::modals().script("frmViewer", [&](QWidget& w) {
    if (auto* v = dynamic_cast<frmViewer*>(&w)) pagina = v->pages()->pageText(0);
  });
  ImpPedOrc::ImprimePedido(42, "A", "Impressora que não existe", 2, false);
  EXPECT_TRUE(msgs().shown.isEmpty());
  EXPECT_EQ(testkit::modals().shown, QStringList{"frmViewer"});
  EXPECT_TRUE(pagina.contains("@RECIBO")) << pagina.toStdString();
  EXPECT_TRUE(pagina.contains("linha 2"));
  EXPECT_FALSE(pagina.contains(QChar(27)));
  EXPECT_FALSE(impressoraUsada());
  EXPECT_FALSE(status.contains("Conectando com impressora..."));
}

TEST_P(ImprimePedidoTest, AnOrderNotFoundEndsThroughTheTrapAndTheEndsBeforeTheQueries) {
  msgs().answer(ui::OK);
  ImpPedOrc::ImprimePedido(43, "A", layouttest::kImpressora, 2, false);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Ocorreu um erro na impressão. Não é possível prosseguir!"));
  EXPECT_EQ(msgs().shown[0].title, "Impressão Matricial");
  EXPECT_FALSE(impressoraUsada());

  // an unknown printer
  msgs().reset();
  msgs().answer(ui::OK);
  ImpPedOrc::ImprimePedido(42, "A", "Impressora que não existe", 2, false);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Erro na impressora, verifique.");
  // a missing layout
  msgs().reset();
  msgs().answer(ui::OK);
  parametro("23", root->file("dados/nao_existe.sc$"));
  ImpPedOrc::ImprimePedido(42, "A", layouttest::kImpressora, 1, false);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text,
            "O arquivo de script para impressão de pedido não está no local informado na parametrização!");
  EXPECT_FALSE(impressoraUsada());
}

VESK_DB_SUITE(ImprimePedidoTest);

}  // namespace
