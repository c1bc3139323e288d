// The default layouts a new installation receives: copied into the folder the layout
// parameters name, and each one run by the frame over its document's argument list.

#include "common/layout/ExecutaLayout.h"
#include "common/layout/tests/Fixture.h"
#include "db/lib/Amostra.h"
#include "platform/ui/App.h"

using ImpPedOrc::Documento;
using ImpPedOrc::RotinaDocumento;
using layouttest::LayoutTest;

namespace {

using Monta = std::function<QVariantList(RotinaDocumento&, db::Recordset& estabelecimento)>;

class LayoutsPadraoTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    if (IsSkipped()) return;
    Amostra::PreparaRaiz(root->parent());
    // the catalogue's defaults: files of the folder "dados" beside the program folder
    const char* padroes[][2] = {{"23", "pedido.sc$"}, {"24", "comprov.sc$"}, {"41", "promissoria.sc$"},
                                {"26", "consignacao.sc$"}, {"45", "Entrega.sc$"}};
    for (const auto& p : padroes) parametro(p[0], ui::App::Relative(QStringLiteral("../dados/") + p[1]));

    cnnBanco.Execute("create table itens_teste (item_numero integer primary key, prod_codigo varchar(20), "
                     "item_descr varchar(40), prod_descr varchar(40), item_qtde numeric(12,3), item_unidade varchar(2), "
                     "item_vlunit numeric(12,2), item_total numeric(12,2), item_difer numeric(12,2))");
    cnnBanco.Execute("insert into itens_teste (item_numero, prod_codigo, item_descr, prod_descr, item_qtde, item_unidade, "
                     "item_vlunit, item_total, item_difer) values (1, '7891000100103', '', 'Dipirona 500mg 10 comprimidos', 2, 'CX', "
                     "4.5, 9, 0)");
    cnnBanco.Execute("insert into itens_teste (item_numero, prod_codigo, item_descr, prod_descr, item_qtde, item_unidade, "
                     "item_vlunit, item_total, item_difer) values (2, '7896004700014', 'Soro fisiológico 500ml', 'Soro', 1.5, 'FR', "
                     "12, 18, -1.5)");
    cnnBanco.Execute("create table parcelas_teste (parc_numero integer primary key, parc_vencto timestamp, "
                     "parc_valor numeric(12,2), parc_condicao varchar(9))");
    cnnBanco.Execute("insert into parcelas_teste (parc_numero, parc_vencto, parc_valor, parc_condicao) values (1, ?, 12.75, '000000001')",
                     {QDateTime(QDate(2026, 2, 15), QTime(0, 0))});
    cnnBanco.Execute("insert into parcelas_teste (parc_numero, parc_vencto, parc_valor, parc_condicao) values (2, ?, 12.75, '000000001')",
                     {QDateTime(QDate(2026, 3, 15), QTime(0, 0))});
    cnnBanco.Execute("create table especies_teste (id integer primary key, esp_descricao varchar(30), "
                     "esp_valor numeric(12,2))");
    cnnBanco.Execute("insert into especies_teste (id, esp_descricao, esp_valor) values (1, 'Dinheiro', 30)");
    cnnBanco.Execute("insert into especies_teste (id, esp_descricao, esp_valor) values (2, 'Troco', -4.5)");
  }

  // Runs document `d` on its default layout with the arguments `monta` gives; the printed bytes.
  QByteArray roda(Documento d, const Monta& monta) {
    RotinaDocumento r(d);
    r.Executa([&] {
      if (!r.Inicia(layouttest::kImpressora)) return;
      r.PreenchendoCampos();
      db::Recordset estabelecimento;
      if (!r.LendoLayout(&estabelecimento)) return;
      QVariantList args = monta(r, estabelecimento);
      r.Imprime(r.ExecutaLayout(args));
    });
    EXPECT_TRUE(msgs().shown.isEmpty()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].text.toStdString());
    return impresso();
  }

  // `n` arguments: the output, then empty texts; position p (from 1) is [p - 1].
  static QVariantList lista(int n) {
    QVariantList a;
    a.append(QVariant());
    for (int i = 2; i <= n; ++i) a.append(QString(""));
    return a;
  }

  // The arguments of the order, quote and receipt (59, or 60 for the staff agreement).
  QVariantList pedido(RotinaDocumento& r, db::Recordset& est, const QString& status, bool cancelado, int n = 59) {
    abre(itens, "select * from itens_teste order by item_numero");
    abre(parcelas, "select * from parcelas_teste order by parc_numero");
    abre(especies, "select * from especies_teste order by id");
    QVariantList a = lista(n);
    const QStringList textos = {"-1,50", "7", "27,00", "A", "  /  /    ", "15/01/2026", "000042", "123.456.789-09",
                                "Campinas/SP", "13010-000", "Maria José da Silva", "(19) 3232-0000",
                                "Rua das Flores, 10", "João Vendedor", "25,50"};
    for (int p = 2; p <= 16; ++p) a[p - 1] = textos[p - 2];
    a[16] = r.Recordset(itens);
    a[17] = r.Recordset(parcelas);
    a[18] = "15";
    a[20] = "15/01/2026";
    a[21] = "Entregar à tarde#Portão azul";
    a[22] = "Centro";
    a[23] = "1";
    a[24] = "30/60 dias";
    a[25] = "5102";
    a[26] = "Venda de mercadoria";
    a[28] = "Mari";
    a[31] = r.Recordset(est);
    a[32] = RotinaDocumento::RecordsetFechado();
    a[33] = RotinaDocumento::RecordsetFechado();
    a[34] = "Dr. Paulo Souza";
    a[35] = cancelado ? "True" : "False";
    a[36] = status;
    a[38] = "1050 - Convênio Funcionários";
    a[39] = "Autorizador versao 1.0.0";
    a[52] = "12345";
    a[54] = r.Recordset(especies);
    for (int p = 56; p <= 59; ++p) a[p - 1] = RotinaDocumento::RecordsetFechado();
    if (n == 60) a[59] = 1050;
    return a;
  }

  // Opens a recordset kept by the fixture for the run.
  db::Recordset& abre(db::Recordset& rs, const char* sql) {
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, sql, cnnBanco, 1));
    return rs;
  }

  db::Recordset itens, parcelas, especies;
};

// Every line fits the printer and no byte outside ASCII is left (the default layouts print
// letters without their accents).
void confere(const QByteArray& impresso, int largura, bool salto) {
  ASSERT_FALSE(impresso.isEmpty());
  EXPECT_TRUE(impresso.startsWith("\x1b@"));
  EXPECT_EQ(impresso.endsWith('\x0c'), salto);
  for (const QByteArray& linha : impresso.split('\n')) {
    QByteArray l = linha;
    l.replace("\x1b@", "").replace("\x12", "").replace("\x0c", "").replace("\r", "");
    EXPECT_LE(l.size(), largura) << l.toStdString();
  }
  for (char c : impresso) EXPECT_LT(quint8(c), 0x80) << int(quint8(c));
}

TEST_P(LayoutsPadraoTest, TheInstallationReceivesTheLayoutsOnceInTheParametersFolder) {
  for (const char* nome : {"pedido.sc$", "comprov.sc$", "comprov_corvane.sc$", "promissoria.sc$",
                           "consignacao.sc$", "Entrega.sc$"})
    EXPECT_TRUE(QFile::exists(root->file(QStringLiteral("dados/") + nome))) << nome;
  // a layout the installation changed stays as it is
  arquivo("pedido.sc$", "' nosso\r\n");
  Amostra::PreparaRaiz(root->parent());
  EXPECT_EQ(ImpPedOrc::LeLayout(root->file("dados/pedido.sc$")), "' nosso\r\n");
}

TEST_P(LayoutsPadraoTest, TheOrderAndTheQuote) {
  const QByteArray pedido = roda(Documento::Pedido, [&](RotinaDocumento& r, db::Recordset& est) {
    return this->pedido(r, est, "1", false);
  });
  confere(pedido, 80, true);
  const QString texto = QString::fromLatin1(pedido);
  for (const char* parte : {"Farmacia Centro", "PEDIDO No 000042-A", "Data: 15/01/2026", "Vendedor: 7 - Joao Vendedor",
                            "Cliente: 15 - Maria Jose da Silva", "Dipirona 500mg 10 comprimi", "Soro fisiologico 500ml",
                            "9,00", "18,00", "-1,50", "TOTAL:          25,50", "15/02/2026", "12,75",
                            "Entregar a tarde", "Portao azul", "Medico: Dr. Paulo Souza - CRM 12345",
                            "Autorizador versao 1.0.0"})
    EXPECT_TRUE(texto.contains(QLatin1String(parte))) << parte << "\n" << texto.toStdString();

  QFile::remove(saida);
  const QByteArray orcamento = roda(Documento::Pedido, [&](RotinaDocumento& r, db::Recordset& est) {
    return this->pedido(r, est, "0", false);
  });
  EXPECT_TRUE(orcamento.contains("ORCAMENTO No 000042-A"));
}

TEST_P(LayoutsPadraoTest, TheSalesReceiptAndTheStaffAgreementReceipt) {
  const QByteArray recibo = roda(Documento::Comprovante, [&](RotinaDocumento& r, db::Recordset& est) {
    return pedido(r, est, "2", false);
  });
  confere(recibo, 48, false);
  for (const char* parte : {"COMPROVANTE DE VENDA", "No 000042-A", "Dinheiro", "30,00", "Troco", "4,50",
                            "NAO E DOCUMENTO FISCAL"})
    EXPECT_TRUE(recibo.contains(parte)) << parte << "\n" << recibo.toStdString();
  EXPECT_FALSE(recibo.contains("funcionarios"));

  QFile::remove(saida);
  const QByteArray cancelado = roda(Documento::Comprovante, [&](RotinaDocumento& r, db::Recordset& est) {
    return pedido(r, est, "2", true);
  });
  EXPECT_TRUE(cancelado.contains("CANCELAMENTO DE VENDA"));

  // the staff-agreement layout beside the receipt's, with its sixtieth argument
  QFile::remove(saida);
  const QByteArray convenio = roda(Documento::Comprovante, [&](RotinaDocumento& r, db::Recordset& est) {
    r.setCaminho(r.Caminho().chopped(11) + "comprov_corvane.sc$");
    return pedido(r, est, "2", false, 60);
  });
  confere(convenio, 48, false);
  EXPECT_TRUE(convenio.contains("Convenio de funcionarios: 1050"));
}

TEST_P(LayoutsPadraoTest, ThePromissoryNote) {
  const QByteArray nota = roda(Documento::Promissorias, [&](RotinaDocumento& r, db::Recordset& est) {
    QVariantList a = lista(60);
    const QStringList textos = {"0,00", "7", "25,50", "A", "  /  /    ", "15/01/2026", "000042", "123.456.789-09",
                                "Campinas/SP", "13010-000", "Maria José da Silva", "(19) 3232-0000",
                                "Rua das Flores, 10", "João Vendedor", "25,50"};
    for (int p = 2; p <= 16; ++p) a[p - 1] = textos[p - 2];
    a[16] = QDateTime(QDate(2026, 2, 15), QTime(0, 0));
    a[17] = 12.75;
    a[18] = "DOZE  REAIS E SETENTA E CINCO CENTAVOS)";
    a[19] = "Quinze De Fevereiro De Dois Mil e Vinte e Seis ";
    a[20] = "15";
    a[22] = "15/01/2026";
    a[31] = "Farmácia Modelo";
    a[32] = "12.345.678/0001-90";
    a[33] = "1/2";
    a[34] = r.Recordset(est);
    for (int p = 56; p <= 60; ++p) a[p - 1] = RotinaDocumento::RecordsetFechado();
    return a;
  });
  confere(nota, 80, true);
  const QString texto = QString::fromLatin1(nota);
  for (const char* parte : {"NOTA PROMISSORIA No 000042-A 1/2", "Vencimento: 15/02/2026", "Valor: R$ 12,75",
                            "Quinze De Fevereiro De Dois Mil e Vinte e Seis pagarei", "Farmacia Modelo, CNPJ 12.345.678/0001-90",
                            "(DOZE REAIS E SETENTA E CINCO CENTAVOS)", "Emitente: 15 - Maria Jose da Silva",
                            "Assinatura do emitente"})
    EXPECT_TRUE(texto.simplified().contains(QLatin1String(parte))) << parte << "\n" << texto.toStdString();
}

TEST_P(LayoutsPadraoTest, TheConsignmentSlip) {
  cnnBanco.Execute("create table consig_teste (con_item integer primary key, prod_codigo varchar(20), "
                   "prod_descr varchar(40), con_qtde numeric(12,3), con_vlunit numeric(12,2))");
  cnnBanco.Execute("insert into consig_teste (con_item, prod_codigo, prod_descr, con_qtde, con_vlunit) values (1, '7891000100103', 'Dipirona 500mg', 2, 4.5)");
  cnnBanco.Execute("insert into consig_teste (con_item, prod_codigo, prod_descr, con_qtde, con_vlunit) values (2, '7896004700014', 'Soro fisiológico', 1, 12)");
  db::Recordset consig;
  const QByteArray slip = roda(Documento::Consignacao, [&](RotinaDocumento& r, db::Recordset& est) {
    abre(consig, "select * from consig_teste order by con_item");
    QVariantList a = lista(38);
    a[1] = r.Recordset(consig);
    const QStringList textos = {"15", "A", "Maria José", "7891000100103", "2", "Dipirona 500mg", "000007",
                                "João Vendedor", "21,00", "15/01/2026"};
    for (int p = 3; p <= 12; ++p) a[p - 1] = textos[p - 3];
    a[12] = r.Recordset(est);
    for (int p = 34; p <= 38; ++p) a[p - 1] = RotinaDocumento::RecordsetFechado();
    return a;
  });
  confere(slip, 80, true);
  for (const char* parte : {"CONSIGNACAO No 000007-A", "Cliente: 15 - Maria Jose", "Dipirona 500mg", "Soro fisiologico",
                            "9,00", "12,00", "2 item(ns) em consignacao", "Valor: 21,00"})
    EXPECT_TRUE(slip.contains(parte)) << parte << "\n" << slip.toStdString();
}

TEST_P(LayoutsPadraoTest, TheDeliveryProtocol) {
  const QByteArray protocolo = roda(Documento::Entrega, [&](RotinaDocumento&, db::Recordset&) {
    QVariantList a = lista(37);
    const QStringList textos = {"000042", "A", "15/01/2026 14:30:00", "Maria José da Silva", "Rua das Flores, 10",
                                "Centro", "Campinas", "13010-000", "50,00",
                                "Portão azul, tocar a campainha duas vezes e aguardar o porteiro", "", "25,50"};
    for (int p = 2; p <= 13; ++p) a[p - 1] = textos[p - 2];
    a[14] = "(19) 3232-0000";
    for (int p = 33; p <= 37; ++p) a[p - 1] = RotinaDocumento::RecordsetFechado();
    return a;
  });
  confere(protocolo, 48, false);
  for (const char* parte : {"PROTOCOLO DE ENTREGA", "Venda No 000042-A", "15/01/2026 14:30:00", "Campinas - CEP 13010-000",
                            "Levar troco", "50,00", "Portao azul", "porteiro"})
    EXPECT_TRUE(protocolo.contains(parte)) << parte << "\n" << protocolo.toStdString();
  EXPECT_FALSE(protocolo.contains("Convenio"));
}

VESK_DB_SUITE(LayoutsPadraoTest);

}  // namespace
