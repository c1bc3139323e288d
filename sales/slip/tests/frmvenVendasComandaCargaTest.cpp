// The order-slip screen's loads (a slip or the quote carrying its number, a stored quote or
// order, the consigned goods through a stand-in consignment window), the slip and quote
// picker by caller and mode, and the order number reserved before the include's transaction
// (with two stations racing on PostgreSQL).

#include "sales/slip/tests/ComandaFixture.h"

#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "platform/db/Connection.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"
#include "sales/dialogos/frmvendasComanda.h"
#include "sales/posting/TerminalCartao.h"
#include "sales/slip/IncluirComanda.h"
#include "tests/support/rede/IdasEscala.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>

#include <functional>
#include <thread>

using namespace Comanda;

namespace comandatest {

namespace {

class ComandaCarga : public ComandaTela {
 protected:
  void SetUp() override {
    ComandaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'ANA', '2026-03-10', 'A')");
    exec("update empresa set emp_uf = 'SP'");
    parametro(3, "12", "5");
    parametro(6, "137", "N");
    parametro(6, "32", "2");
    parametro(6, "421", "41");
    for (auto [docto, codigo, nome, enquadra] :
         {std::tuple{"111.111.111-11", "10", "MARIA SILVA", 0}, std::tuple{"444.444.444-44", "40", "LOJA REVENDA", 1},
          std::tuple{"999.999.999-99", "0", "CONSUMIDOR", 0}})
      cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_desabilitado, cf_uf, cf_limite, "
                       "cf_enquadra) values (?, ?, ?, 0, 'N', 'SP', 99999999.99, ?)",
                       {docto, codigo, nome, enquadra});
    exec("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, imp_sittrib, "
         "imp_icms_2, imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_iss, imp_clasfiscal) "
         "values (1, 1, 'P1', 'SP', 18, 0, 'T18', 12, 10, 'T12', 0, 0, 0, '3004')");
    Formularios::LimpaRegistro();
    lngComandaCarregada = 0;
  }

 public:
  // The rows the cases of the load table prepare.
  using ComandaTela::exec;
  using ComandaTela::parametro;
  void comanda(int numero, int seq, const char* prod, const char* unit, const char* qtde, const char* total,
               const char* status = "A") {
    cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, com_nome, vend_codigo, "
                     "tab_codigo, prod_codigo, com_unit, com_qtde, com_total, cf_docto) "
                     "values (1, 1, ?, ?, ?, 'MESA 7', 7, 1, ?, ?, ?, ?, '111.111.111-11')",
                     {numero, seq, status, prod, Cc(unit).toDouble(), Cc(qtde).toDouble(), Cc(total).toDouble()});
  }
  void pedido(int numero, int status, int auxiliar, const char* docto, const char* difer = "0") {
    cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, ped_status, "
                     "ped_auxiliar, ped_difer, col_codigo, tab_codigo, cpr_num, med_crm) "
                     "values (1, 1, ?, 'A', ?, ?, ?, ?, 7, 1, 1, 'CRM 55')",
                     {numero, docto, status, auxiliar, Cc(difer).toDouble()});
  }
  void itemPedido(int numero, int item, const char* prod, const char* unit, const char* qtde, const char* total,
                  const char* tipo) {
    cnnBanco.Execute("insert into pedidos_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, prod_codigo, "
                     "item_descr, item_vlunit, item_qtde, item_subtotal, item_total, prod_tipo, col_codigo, item_aicms) "
                     "values (1, 1, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, 7, 17)",
                     {numero, item, prod, QStringLiteral("item ") + prod, Cc(unit).toDouble(), Cc(qtde).toDouble(),
                      Cc(total).toDouble(), Cc(total).toDouble(), tipo});
  }
  // Returned goods recorded against an order (one maintenance record, its lines).
  void devolvido(int numero, int item, const char* prod, const char* unit, const char* qtde, const char* total) {
    QSqlQuery n = cnnBanco.Run("select count(*) from pedidos_manut where ped_numero = ?", {numero});
    if (n.next() && n.value(0).toInt() == 0)
      cnnBanco.Execute("insert into pedidos_manut (emp_codigo, est_codigo, ped_numero, ped_compl, man_valor) "
                       "values (1, 1, ?, 'A', 17)",
                       {numero});
    cnnBanco.Execute("insert into pedidos_manut_itens (emp_codigo, est_codigo, ped_numero, ped_compl, item_numero, "
                     "prod_codigo, man_valunit, man_qtde, man_total, col_codigo) values (1, 1, ?, 'A', ?, ?, ?, ?, ?, '7')",
                     {numero, item, prod, Cc(unit).toDouble(), Cc(qtde).toDouble(), Cc(total).toDouble()});
  }
  // The lines: item, code, quantity, unit price, total, returned flag.
  static QString linhas(frmvenVendasComanda* w) {
    QStringList l;
    const auto& a = w->venda.XAItens;
    for (int r = 1; r <= a.UpperBound(1); ++r)
      l << QStringList{a(r, ItItem).toString(), a(r, ItCodigo).toString(), a(r, ItQtde).toString(),
                       a(r, ItUnitario).toString(), a(r, ItTotal).toString(), a(r, ItDevolvido).toString()}
               .join(' ');
    return l.join(" | ");
  }
};

// ---- Loads

TEST_P(ComandaCarga, LoadersEdgeCases) {
  struct Caso {
    const char* nome;
    std::function<void(ComandaCarga&)> prepara;
    std::function<void(frmvenVendasComanda*)> roda;
    QStringList mensagens;
    qint32 pedido;
    int comandaCarregada;
    QString linhas;
    std::function<void(frmvenVendasComanda*)> confere;
  };
  auto slip = [](const char* n) {
    return [n](frmvenVendasComanda* w) {
      w->tdbComanda->setTexto(QString::fromLatin1(n));
      w->CarregaComanda();
    };
  };
  auto ordem = [](const char* n, const char* c) {
    return [n, c](frmvenVendasComanda* w) {
      w->tdbNumPed->setText(QString::fromLatin1(n));
      w->tdbComplemento->setText(QString::fromLatin1(c));
      w->CarregaOrcamentoPedido();
    };
  };
  const Caso casos[] = {
      {"slip: the lowest sequence only, its own total recomputed, an unknown product skipped",
       [](ComandaCarga& f) {
         f.comanda(7, 2, "P1", "10,50", "3", "30");
         f.comanda(7, 2, "XX", "1", "1", "1");
         f.comanda(7, 2, "0123", "5", "1", "5");
         f.comanda(7, 5, "C1", "12", "1", "12");
       },
       slip("7"), {}, 0, 2, "1 P1 3,000 10,50 31,50  | 2 0123 1,000 5,00 5,00 ",
       [](frmvenVendasComanda* w) {
         EXPECT_EQ(w->tdbComanda->valor().trimmed(), "00007");
         EXPECT_EQ(w->lblNomeComanda->text(), "MESA 7");
         EXPECT_TRUE(w->venda.blnComandaCarregada);
         EXPECT_EQ(w->tdbDoctoClien->text(), "111.111.111-11");
         // The customer's state, first rate set; the line's salesperson only with a tax rule.
         EXPECT_EQ(w->venda.XAItens(1, ItAliqIcms).toString(), "18,00");
         EXPECT_EQ(w->venda.XAItens(1, ItSitTrib).toString(), "T18");
         EXPECT_EQ(w->venda.XAItens(1, ItVendedor).toString(), "7");
         EXPECT_EQ(w->venda.XAItens(2, ItVendedor).toString(), "");
         EXPECT_EQ(w->venda.XAItens(1, ItEcf).toString(), "F1 ");  // the product's own, untrimmed
         EXPECT_EQ(w->tdbSubtotal->valorOuZero(), Cc("36,50"));
       }},
      {"slip lines win over a quote carrying the same number",
       [](ComandaCarga& f) {
         f.comanda(8, 1, "P1", "2,50", "1", "2,50");
         f.pedido(50, 0, 8, "111.111.111-11");
         f.itemPedido(50, 1, "0123", "5", "1", "5", "P");
       },
       slip("8"), {}, 0, 1, "1 P1 1,000 2,50 2,50 ", nullptr},
      {"closed slip lines and no quote",
       [](ComandaCarga& f) { f.comanda(9, 1, "P1", "2,50", "1", "2,50", "F"); }, slip("9"),
       {"Comanda/Orçamento não encontrado!"}, 0, 0, "", nullptr},
      {"a number missing from the slip register",
       [](ComandaCarga& f) {
         f.parametro(6, "137", "S");
         f.comanda(10, 1, "P1", "2,50", "1", "2,50");
       },
       slip("10"), {"Comanda inválida!"}, 0, 0, "", nullptr},
      {"a registered number loads",
       [](ComandaCarga& f) {
         f.parametro(6, "137", "S");
         f.exec("insert into cad_comanda (emp_codigo, est_codigo, com_numero) values (1, 1, 11)");
         f.comanda(11, 1, "P1", "2,50", "1", "2,50");
       },
       slip("11"), {}, 0, 1, "1 P1 1,000 2,50 2,50 ", nullptr},
      {"quote by the slip number: a returned line held twice shows once, other returned goods follow",
       [](ComandaCarga& f) {
         f.pedido(60, 0, 12, "999.999.999-99", "-1");
         f.itemPedido(60, 1, "P1", "2,50", "2", "5", "P");
         f.itemPedido(60, 2, "0123", "5", "1", "5", "D");
         f.devolvido(60, 1, "0123", "5", "1", "5");
         f.devolvido(60, 2, "C1", "12", "1", "12");
       },
       slip("12"), {}, 60, -1, "1 P1 2,000 2,50 5,00 0 | 2 0123 1,000 5,00 5,00 1 | 3 C1 1,000 12,00 12,00 1",
       [](frmvenVendasComanda* w) {
         EXPECT_EQ(w->venda.wPedCompl, "A");
         EXPECT_FALSE(w->venda.blnComandaCarregada);
         EXPECT_EQ(w->tdbDoctoClien->text(), "");  // the anonymous consumer
         EXPECT_EQ(w->tdbAjuste->valorOuZero(), Cc("-1"));
         EXPECT_EQ(w->venda.XAItens(1, ItAliqIcms).toString(), "17,00");  // as stored
         EXPECT_EQ(w->venda.XAItens(3, ItAliqIcms).toString(), "0,00");
       }},
      {"cashier mode: a quote is refused", [](ComandaCarga& f) {
         f.pedido(70, 0, 0, "111.111.111-11");
         f.itemPedido(70, 1, "P1", "2,50", "1", "2,50", "P");
       },
       ordem("70", "A"), {"Este número referece a um orçamento !"}, 0, 0, "", nullptr},
      {"cashier mode: a confirmed order is refused", [](ComandaCarga& f) {
         f.pedido(72, 2, 0, "111.111.111-11");
         f.itemPedido(72, 1, "P1", "2,50", "1", "2,50", "P");
       },
       ordem("72", "A"), {"Este número reference a um pedido já confirmado!"}, 0, 0, "", nullptr},
      {"cashier mode: an order loads", [](ComandaCarga& f) {
         f.pedido(71, 1, 0, "111.111.111-11");
         f.itemPedido(71, 1, "P1", "2,50", "2", "5", "P");
       },
       ordem("71", "A"), {}, 71, -1, "1 P1 2,000 2,50 5,00 0",
       [](frmvenVendasComanda* w) {
         EXPECT_TRUE(w->optVendas->isChecked());
         EXPECT_EQ(w->tdbNumPed->text(), "71");
         EXPECT_EQ(w->tdbCodClient->text(), "10");
         EXPECT_EQ(w->tdbVend->text(), "7");
       }},
      {"a header without lines is not found", [](ComandaCarga& f) { f.pedido(73, 1, 0, "111.111.111-11"); },
       ordem("73", "A"), {"Orçamento/Pedidos não encontrado!"}, 0, 0, "", nullptr},
      {"an empty order number ends the load without a statement", nullptr, ordem("", "A"), {}, 0, 0, "", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"comanda", "cad_comanda", "pedidos", "pedidos_itens", "pedidos_manut", "pedidos_manut_itens"})
      cnnBanco.Execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
    parametro(6, "137", "N");
    lngComandaCarregada = 0;
    if (c.prepara) c.prepara(*this);
    auto* w = abre();
    w->show();
    msgs().shown.clear();
    msgs().answerAll();
    c.roda(w);
    QStringList textos;
    for (const auto& m : msgs().shown) textos << m.text;
    EXPECT_EQ(textos, c.mensagens);
    EXPECT_EQ(w->venda.wPedido, c.pedido);
    EXPECT_EQ(lngComandaCarregada, c.comandaCarregada);
    EXPECT_EQ(linhas(w), c.linhas);
    if (c.confere) c.confere(w);
    w->close();
  }
}

// A slip loaded in the slip window takes as many round trips whatever its lines: each line's
// product, detail, tax rule and commission read ahead together; counted with 20 and 200 lines.
TEST_P(ComandaCarga, ASlipLoadedTakesTheSameRoundTripsWhateverItsLines) {
  auto* w = abre();
  w->show();
  int seq = 0;
  testkit::ConfereEscalaNosMotores(
      "comanda carregada na janela da comanda", cnnBanco,
      [&](int n) {
        ++seq;
        cnnBanco.BeginTrans();
        exec("update comanda set com_status = 'F'");
        for (int i = 1; i <= n; ++i) i % 2 ? comanda(7, seq, "P1", "10,50", "3", "31,50") : comanda(7, seq, "0123", "5", "1", "5");
        cnnBanco.CommitTrans();
        lngComandaCarregada = 0;
        msgs().shown.clear();
      },
      [&](int n) {
        w->tdbComanda->setTexto(QStringLiteral("7"));
        w->CarregaComanda();
        EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        ASSERT_EQ(w->venda.XAItens.UpperBound(1), n);
        EXPECT_EQ(w->venda.XAItens(1, ItAliqIcms).toString(), "18,00");
        EXPECT_EQ(w->venda.XAItens(n - 1, ItSitTrib).toString(), "T18");
        EXPECT_EQ(w->tdbSubtotal->valorOuZero(), Cc("36,50") * (n / 2));
      });
}

TEST_P(ComandaCarga, OrderEntryModeStartsANewDocumentForAnUnknownNumberAndLoadsQuotes) {
  exec("delete from caixas_status");
  parametro(6, "98", "10");
  pedido(80, 0, 0, "111.111.111-11");
  itemPedido(80, 1, "P1", "2,50", "1", "2,50", "P");
  pedido(81, 2, 0, "111.111.111-11");
  itemPedido(81, 1, "P1", "2,50", "1", "2,50", "P");
  auto* w = abre();
  w->show();
  msgs().answerAll();
  ASSERT_FALSE(w->venda.wCaixaAberto);
  w->tdbNumPed->setText("80");
  w->tdbComplemento->setText("A");
  w->CarregaOrcamentoPedido();
  EXPECT_EQ(w->venda.wPedido, 80);
  EXPECT_TRUE(w->optOrcamento->isChecked());
  // A confirmed order is not found in this mode: its number starts a new document for the
  // default consumer, without a message.
  msgs().shown.clear();
  w->tdbNumPed->setText("81");
  w->CarregaOrcamentoPedido();
  EXPECT_EQ(w->venda.wPedido, 0);
  EXPECT_EQ(w->tdbNumPed->text(), "81");
  EXPECT_EQ(w->tdbCodClient->text(), "10");
  EXPECT_TRUE(msgs().shown.isEmpty() || msgs().shown.last().text != "Orçamento/Pedidos não encontrado!");
}

namespace {

// The consignment window's stand-in: it hands back what its script gives.
class ConsignacaoSubstituta : public QDialog {
 public:
  ConsignacaoSubstituta() { setObjectName(QStringLiteral("frmvendevolucaoVendas")); }
};

}  // namespace

TEST_P(ComandaCarga, ConsignedGoodsSoldBecomeTheLines) {
  QString recebido;
  QString cliente = "444.444.444-44";
  QList<ItemConsignado> itens;
  auto item = [](const char* prod, bool vendido, const char* q, const char* c) {
    ItemConsignado i;
    i.prod_codigo = QString::fromLatin1(prod);
    i.prod_descr = QStringLiteral("consignado ") + i.prod_codigo;
    i.col_codigo = QStringLiteral("7");
    i.cf_docto = QStringLiteral("444.444.444-44");
    i.con_vendido = vendido;
    i.con_vend = Cc(q);
    i.con_vlunit = Cc(c);
    return i;
  };
  // P1 is priced 2,50 now (consigned at 3,00), C1 12,00 as consigned, 0123 came back.
  itens << item("P1", true, "2", "3") << item("0123", false, "1", "5") << item("C1", true, "1", "12");
  Formularios::Registra("frmvendevolucaoVendas", [] { return new ConsignacaoSubstituta; });
  testkit::modals().script("frmvendevolucaoVendas", [&](QWidget&) {
    auto* alvo = dynamic_cast<AlvoConsignacao*>(objFormAtivo.data());
    ASSERT_NE(alvo, nullptr);
    recebido = alvo->DoctoConsignacao();
    alvo->RecebeConsignados(cliente, itens);
  });
  auto* w = abre();
  w->show();
  msgs().answerAll();
  digita(w, "0123");  // a line typed before is dropped
  ASSERT_EQ(w->venda.Linhas(), 1);
  w->Consignados_Click();
  EXPECT_EQ(recebido, "");
  EXPECT_EQ(strCliConsignado, "444.444.444-44");
  EXPECT_EQ(w->tdbDoctoClien->text(), "444.444.444-44");
  EXPECT_EQ(linhas(w), "1 P1 2,000 2,50 6,00  | 2 C1 1,000 12,00 12,00 ");
  const auto& a = w->venda.XAItens;
  EXPECT_EQ(a(1, ItSubtotal).toString(), "5,00");
  EXPECT_EQ(a(1, ItAjusteValor).toString(), "1,00");
  EXPECT_EQ(a(2, ItAjusteValor).toString(), "0,00");
  // The reseller's second rate set: 12% over the total less its 10% reduction.
  EXPECT_EQ(a(1, ItAliqIcms).toString(), "12,00");
  EXPECT_EQ(a(1, ItBaseIcms).toString(), "5,40");
  EXPECT_EQ(a(1, ItValorIcms).toString(), "0,65");
  EXPECT_EQ(a(1, ItSitTrib).toString(), "T12");
  EXPECT_EQ(a(2, ItBaseIcms).toString(), "0,00");  // no tax rule
  EXPECT_EQ(a(1, ItVendedor).toString(), "7");
  EXPECT_EQ(a(1, ItPesoLiq).toString(), "0,400");
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("18"));

  // No customer chosen in the window: the lines stay.
  cliente.clear();
  testkit::modals().script("frmvendevolucaoVendas", [&](QWidget&) {
    auto* alvo = dynamic_cast<AlvoConsignacao*>(objFormAtivo.data());
    recebido = alvo->DoctoConsignacao();
    alvo->RecebeConsignados(cliente, itens);
  });
  w->Consignados_Click();
  EXPECT_EQ(recebido, "444.444.444-44");
  EXPECT_EQ(w->venda.Linhas(), 2);
}

// The consigned goods sold take as many round trips whatever their lines: each line's price,
// product, detail, tax rule and commission read ahead together; counted with 20 and 200 lines.
TEST_P(ComandaCarga, ConsignedGoodsSoldTakeTheSameRoundTripsWhateverTheirLines) {
  QList<ItemConsignado> itens;
  Formularios::Registra("frmvendevolucaoVendas", [] { return new ConsignacaoSubstituta; });
  auto* w = abre();
  w->show();
  testkit::ConfereEscalaNosMotores(
      "consignados carregados na janela da comanda", cnnBanco,
      [&](int n) {
        itens.clear();
        for (int i = 0; i < n; ++i) {
          ItemConsignado it;
          it.prod_codigo = i % 2 ? QStringLiteral("C1") : QStringLiteral("P1");
          it.prod_descr = QStringLiteral("consignado ") + it.prod_codigo;
          it.col_codigo = QStringLiteral("7");
          it.cf_docto = QStringLiteral("444.444.444-44");
          it.con_vendido = true;
          it.con_vend = Cc("2");
          it.con_vlunit = Cc("3");
          itens << it;
        }
        testkit::modals().script("frmvendevolucaoVendas", [&](QWidget&) {
          dynamic_cast<AlvoConsignacao*>(objFormAtivo.data())->RecebeConsignados(QStringLiteral("444.444.444-44"), itens);
        });
        msgs().shown.clear();
      },
      [&](int n) {
        w->Consignados_Click();
        EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        const auto& a = w->venda.XAItens;
        ASSERT_EQ(a.UpperBound(1), n);
        // Each at the table's price, the consigned 3,00 kept by the adjustment.
        EXPECT_EQ(a(n - 1, ItUnitario).toString(), "2,50");
        EXPECT_EQ(a(n, ItUnitario).toString(), "12,00");
        EXPECT_EQ(a(n, ItTotal).toString(), "6,00");
        EXPECT_EQ(a(n - 1, ItSitTrib).toString(), "T12");
      });
}

// A consigned product priced by weight sells the weight of its pieces, as the counter's load and
// the printer take it (the printer sells the stored weight of such a line): two pieces of 0,755 kg
// consigned at 7,50 the kilo while the table asks 7,90 are 1,51 kg at 7,90 (11,92) less 0,60,
// the consigned 11,32; and the line keeps that rule when it is valued again.
TEST_P(ComandaCarga, AWeighedConsignedLineSellsItsWeightAsThePrinterDoes) {
  exec("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_calcpeso, prod_pesoliq, "
       "prod_pesobruto) values ('PESADO', 'QUEIJO MINAS FRESCAL', 'P', 'pc', 1, 0.755, 0.755)");
  exec("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_ecf, "
       "prod_estatual) values (1, 1, 'PESADO', 'A', 2, 'F1 ', 100)");
  preco("PESADO", "7,90", "0");
  ItemConsignado i;
  i.prod_codigo = QStringLiteral("PESADO");
  i.prod_descr = QStringLiteral("QUEIJO MINAS FRESCAL");
  i.col_codigo = QStringLiteral("7");
  i.cf_docto = QStringLiteral("444.444.444-44");
  i.con_vendido = true;
  i.con_vend = Cc("2");
  i.con_vlunit = Cc("7,5");
  Formularios::Registra("frmvendevolucaoVendas", [] { return new ConsignacaoSubstituta; });
  testkit::modals().script("frmvendevolucaoVendas", [&](QWidget&) {
    auto* alvo = dynamic_cast<AlvoConsignacao*>(objFormAtivo.data());
    ASSERT_NE(alvo, nullptr);
    alvo->RecebeConsignados(i.cf_docto, {i});
  });
  auto* w = abre();
  w->show();
  msgs().answerAll();
  w->Consignados_Click();
  auto& a = w->venda.XAItens;
  ASSERT_EQ(w->venda.Linhas(), 1);
  EXPECT_EQ(a(1, ItPesoLiq).toString(), "1,510");
  EXPECT_EQ(RegrasVenda::Num(a(1, ItPorPeso)), Cc("1"));
  EXPECT_EQ(a(1, ItSubtotal).toString(), "11,92");
  EXPECT_EQ(a(1, ItAjusteValor).toString(), "-0,60");
  EXPECT_EQ(a(1, ItTotal).toString(), "11,32");
  EXPECT_EQ(w->tdbTotal->valorOuZero(), Cc("11,32"));
  RegrasComanda::CalculaItem(a, 1, ItAjusteValor);
  EXPECT_EQ(RegrasVenda::Num(a(1, ItTotal)), Cc("11,32"));
}

// ---- Picker

TEST_P(ComandaCarga, PickerListsByCallerAndModeAndHandsTheNumberBack) {
  comanda(5, 1, "P1", "2,50", "1", "2,50");
  comanda(5, 1, "0123", "5", "1", "5");
  comanda(6, 1, "P1", "2,50", "1", "2,50", "F");
  pedido(90, 0, 4, "111.111.111-11");
  itemPedido(90, 1, "C1", "12", "1", "12", "P");
  pedido(91, 1, 91, "111.111.111-11");
  itemPedido(91, 1, "P1", "2,50", "1", "2,50", "P");
  auto lista = [](frmvendasComanda& d) {
    QStringList l;
    const int n = d.grdConsulta->RowCount();
    for (int r = 0; r < n; ++r)
      l << d.grdConsulta->model()->index(r, 0).data().toString();
    return l.join(" | ");
  };
  auto escolhe = [](frmvendasComanda& d, int linha) {
    d.grdConsulta->setCurrentIndex(d.grdConsulta->model()->index(linha, 0));
    d.grdConsulta_DblClick();
  };
  {
    // The slip screen with slips: open slip lines and quotes, by number and line.
    auto* w = abre();
    w->show();
    objFormAtivo = w;
    frmvendasComanda d;
    EXPECT_EQ(d.lista(), frmvendasComanda::Lista::ComandasEOrcamentos);
    EXPECT_EQ(lista(d), "4 - MARIA SILVA | 5 - MESA 7 | 5 - MESA 7");
    escolhe(d, 1);
    EXPECT_EQ(w->tdbComanda->valor().trimmed(), "5");
  }
  {
    // Another caller (the counter sale): quotes only, the number into its tdbComanda.
    QWidget balcao;
    balcao.setObjectName("frmvenVendas");
    auto* campo = new QLineEdit(&balcao);
    campo->setObjectName("tdbComanda");
    objFormAtivo = &balcao;
    frmvendasComanda d;
    EXPECT_EQ(lista(d), "4 - MARIA SILVA");
    escolhe(d, 0);
    EXPECT_EQ(campo->text(), "4");
  }
  {
    // The slip screen with quotes and orders: orders only, number and complement handed back.
    parametro(6, "102", "O");
    auto* w = abre();
    w->show();
    objFormAtivo = w;
    frmvendasComanda d;
    EXPECT_EQ(lista(d), "91 - MARIA SILVA");
    escolhe(d, 0);
    EXPECT_EQ(w->tdbNumPed->text(), "91");
    EXPECT_EQ(w->tdbComplemento->text(), "A");
  }
  {
    // Nothing to list: the double-click says so and leaves the caller as it was.
    exec("delete from pedidos");
    auto* w = abre();
    w->show();
    w->tdbNumPed->setText("3");
    objFormAtivo = w;
    frmvendasComanda d;
    msgs().shown.clear();
    msgs().answer(ui::OK);
    d.grdConsulta_DblClick();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Não há nenhuma comanda!");
    EXPECT_EQ(msgs().shown[0].title, "Comanda");
    EXPECT_EQ(w->tdbNumPed->text(), "3");
  }
}

TEST_P(ComandaCarga, SlipNumberFieldRefusesBlankOrZeroAndTheLocateButtonStillLoads) {
  comanda(3, 1, "P1", "2,50", "1", "2,50");
  auto* w = abre();
  w->show();
  msgs().answerAll();
  msgs().shown.clear();
  w->tdbComanda->setTexto("0");
  w->tdbComanda_KeyEnter();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Obrigatório informar o número do cupom.");
  // The picker closed without a choice: the check, then the load on the unchanged number.
  testkit::modals().script("frmvendasComanda", [](QWidget&) {});
  msgs().shown.clear();
  w->cmdLocComanda_Click();
  QStringList textos;
  for (const auto& m : msgs().shown) textos << m.text;
  EXPECT_EQ(textos, (QStringList{"Obrigatório informar o número do cupom.", "Comanda/Orçamento não encontrado!"}));
  // A choice in the picker loads that slip.
  testkit::modals().script("frmvendasComanda", [](QWidget& d) {
    auto& p = static_cast<frmvendasComanda&>(d);
    p.grdConsulta->setCurrentIndex(p.grdConsulta->model()->index(0, 0));
    p.grdConsulta_DblClick();
  });
  w->cmdLocComanda_Click();
  EXPECT_EQ(w->tdbComanda->valor().trimmed(), "00003");
  EXPECT_EQ(w->venda.Linhas(), 1);
}

TEST_P(ComandaCarga, OrderFieldsLoadOnEnterAndLeavingTheNumberForgetsTheLoadedOrder) {
  parametro(6, "102", "O");
  pedido(71, 1, 0, "111.111.111-11");
  itemPedido(71, 1, "P1", "2,50", "1", "2,50", "P");
  auto* w = abre();
  w->show();
  QApplication::setActiveWindow(w);
  msgs().answerAll();
  w->tdbNumPed->setFocus();
  w->tdbNumPed->setText("71");
  QTest::keyClick(w->tdbNumPed, Qt::Key_Tab);
  w->tdbComplemento->setFocus();
  w->tdbComplemento->setText("A");
  QTest::keyClick(w->tdbComplemento, Qt::Key_Return);
  EXPECT_EQ(w->venda.wPedido, 71);
  EXPECT_EQ(QApplication::focusWidget(), w->tdbVend);  // the options are hidden at the cash desk
  // Leaving the number field: the loaded order is no longer the one the sale finishes.
  w->tdbNumPed->setFocus();
  QTest::keyClick(w->tdbNumPed, Qt::Key_Tab);
  EXPECT_EQ(w->venda.wPedido, 0);
  // An empty complement at the cash desk goes on to the seller without loading.
  w->tdbComplemento->setFocus();
  w->tdbComplemento->clear();
  QTest::keyClick(w->tdbComplemento, Qt::Key_Return);
  EXPECT_EQ(w->venda.wPedido, 0);
  EXPECT_EQ(QApplication::focusWidget(), w->tdbVend);
}

// ---- Numbering

TEST_P(ComandaCarga, ReservationNumbersFromOneAndSeeksTheComplementInCapitals) {
  EXPECT_EQ(IncluirComanda::ReservaNumero(cnnBanco, 1, 1, "a"), 1);
  exec("insert into pedidos_contador (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 1, 7, 'A')");
  exec("insert into pedidos_contador (emp_codigo, est_codigo, ped_numero, ped_compl) values (1, 2, 40, 'a')");
  EXPECT_EQ(IncluirComanda::ReservaNumero(cnnBanco, 1, 1, "a"), 8);
  auto q = cnnBanco.Run("select ped_compl from pedidos_contador where emp_codigo = 1 and est_codigo = 1 and ped_numero = 8");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "a");  // stored as read
  EXPECT_EQ(IncluirComanda::Documento(8, "a"), "000008/A");
  EXPECT_EQ(IncluirComanda::Documento(1234567, "1"), "1234567/1");
  struct {
    const char* docto;
    std::optional<qint64> ultimo;
  } const documentos[] = {
      {"000123/1234567", 1234567}, {"12/89", 89}, {"ABC/12345678", 12345678}, {"1234567", std::nullopt},
      {"12/", std::nullopt},       {"12/4a", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& d : documentos) {
    SCOPED_TRACE(d.docto);
    EXPECT_EQ(vendas::UltimoDocumentoPOS(QString::fromLatin1(d.docto)), d.ultimo);
  }
  xarray::XArray parcelas;
  parcelas.ReDim(1, 0, 0, 3);
  for (const char* kind : {"000000002", "000000001", "000000003", "000000004", ""}) parcelas(parcelas.AppendRow(), 3) = kind;
  EXPECT_EQ(IncluirComanda::TiposParcela(parcelas), "20131");
}

TEST_P(ComandaCarga, NumberingKeepsAReservedNumberAcrossAStopAndHeldOrdersReserveNothing) {
  parametro(6, "1111", "b");  // 6/"11" + company 1 + establishment 1
  exec("insert into receber (emp_codigo, rec_docto) values (1, '000001/B')");
  auto* w = abre();
  w->show();
  msgs().answerAll();
  w->strTiposParcela = "2";
  bool cartao = false, alterar = true;
  msgs().shown.clear();
  EXPECT_FALSE(w->NumeraPedido(true, cartao, alterar));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Já existe um título no Contas a Receber com esse número de Documento.");
  EXPECT_EQ(msgs().shown[0].title, "Pedido");
  EXPECT_EQ(w->venda.wPedido, 1);
  EXPECT_EQ(w->strDocumento, "000001/B");
  // The next include reaches the same number as a new order row (it was never stored).
  exec("delete from receber");
  EXPECT_TRUE(w->NumeraPedido(true, cartao, alterar));
  EXPECT_FALSE(alterar);
  EXPECT_EQ(w->venda.wPedido, 1);
  auto n = cnnBanco.Run("select count(*) from pedidos_contador");
  ASSERT_TRUE(n.next());
  EXPECT_EQ(n.value(0).toInt(), 1);
  // Card instalments: the terminal and the document first; all-card sales do not look up
  // strDocumento.
  w->strTiposParcela = "1";
  w->cmbPOS->setCurrentIndex(-1);
  msgs().shown.clear();
  EXPECT_FALSE(w->NumeraPedido(true, cartao, alterar));
  EXPECT_EQ(msgs().shown.last().text, "Pagamento com Cartão, selecione o POS.");
  // A loaded order keeps its number and reserves nothing.
  pedido(71, 1, 0, "111.111.111-11");
  itemPedido(71, 1, "P1", "2,50", "1", "2,50", "P");
  w->tdbNumPed->setText("71");
  w->tdbComplemento->setText("A");
  w->CarregaOrcamentoPedido();
  ASSERT_EQ(w->venda.wPedido, 71);
  EXPECT_TRUE(w->NumeraPedido(false, cartao, alterar));
  EXPECT_TRUE(alterar);
  EXPECT_EQ(w->strDocumento, "000071/A");
  n = cnnBanco.Run("select count(*) from pedidos_contador");
  ASSERT_TRUE(n.next());
  EXPECT_EQ(n.value(0).toInt(), 1);
}

TEST_P(ComandaCarga, TwoStationsNeverGetTheSameNumber) {
  if (GetParam() != "PostgreSQL") GTEST_SKIP() << "two stations need the server engine";
  constexpr int kCada = 60;
  const QString texto = fresh->connectionText();
  std::vector<qint64> numeros[2];
  QString erros[2];
  auto estacao = [&](int i) {
    try {
      db::Connection cn;
      cn.Open(texto);
      for (int k = 0; k < kCada; ++k) numeros[i].push_back(IncluirComanda::ReservaNumero(cn, 1, 1, "1"));
    } catch (const std::exception& e) {
      erros[i] = QString::fromUtf8(e.what());
    }
  };
  std::thread a(estacao, 0), b(estacao, 1);
  a.join();
  b.join();
  EXPECT_EQ(erros[0], "");
  EXPECT_EQ(erros[1], "");
  QSet<qint64> todos;
  for (const auto& v : numeros)
    for (qint64 n : v) todos.insert(n);
  EXPECT_EQ(todos.size(), 2 * kCada);
  auto q = cnnBanco.Run("select count(*), max(ped_numero) from pedidos_contador");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 2 * kCada);
  EXPECT_EQ(q.value(1).toInt(), 2 * kCada);
}

}  // namespace

VESK_DB_SUITE(ComandaCarga);

}  // namespace comandatest
