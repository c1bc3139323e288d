// The order window's checks and plan through the window: each check of ConsistePedido with
// its message, page and focus, nothing stored; the instalment plan of the condition's grace
// kinds and of "E" with and without a delivery date.

#include "sales/orders/tests/PedidosTelaFixture.h"

#include "common/Sessao.h"
#include "platform/widgets/ArrayGrid.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDialog>
#include <QSignalBlocker>

#include <QListWidget>

namespace {

using pedidostelatest::PedidosTela;
using vendastelatest::C;

class PedidosConsiste : public PedidosTela {
 protected:
  // An order typed whole (two lines, condition "A VISTA"), the instalments page shown.
  frmvenPedidos* pedidoDigitado() {
    auto* w = abrePedidos();
    digitaOrcamento(w, 50);
    w->optStatus[1]->setChecked(true);
    w->lstCondicoes->setCurrentRow(0);
    w->lstCondicoes_Click();
    w->tabDados->setCurrentIndex(2);
    return w;
  }
  // The customer 111.444.777-35 chosen and the order included: the one message is the given one,
  // the release password is asked and refused, and nothing is stored.
  void senhaRecusada(frmvenPedidos* w, const char* mensagem) {
    {
      const QSignalBlocker b(w->ucsCliFor);
      w->ucsCliFor->setDocto("111.444.777-35");
    }
    testkit::messages().answer(1);
    testkit::modals().script("frmvenSenha", [](QWidget& d) { static_cast<QDialog&>(d).reject(); });
    w->Incluir();
    ASSERT_EQ(testkit::messages().shown.size(), 1);
    EXPECT_EQ(testkit::messages().shown[0].text, mensagem);
    EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenSenha"}));
    EXPECT_EQ(um("select count(*) from pedidos"), "0");
  }
  static void selecionaCondicao(frmvenPedidos* w, int cpr) {
    for (int i = 0; i < w->lstCondicoes->count(); ++i)
      if (w->lstCondicoes->item(i)->data(Qt::UserRole).toInt() == cpr) w->lstCondicoes->setCurrentRow(i);
    w->lstCondicoes_Click();
  }
};

struct CasoConsiste {
  const char* nome;
  std::function<void(frmvenPedidos*)> prepara;
  const char* mensagem;
  int pagina;
  // The field that gets the focus.
  std::function<QWidget*(frmvenPedidos*)> campo;
};

TEST_P(PedidosConsiste, CadaFalhaMostraSuaMensagemPaginaEFocoENadaGrava) {
  const char* kConvenio =
      "Esse cliente não está relacionado à nenhum convênio! Relacione-o através da opção 'Dados para Faturamento' no "
      "cadastro de Clientes.";
  const char* kStatus =
      "Apenas PEDIDOS ou ORÇAMENTOS podem ser incluídos ou alterados!\rPara confirmar um pedido utilize a opção "
      "Rezeza\\Confirmação...\rPara cancelar utilize o botão Excluir. ";
  using W = frmvenPedidos*;
  const CasoConsiste casos[] = {
      {"numero zero", [](W w) { w->tdbNumPed->setTexto("0"); }, "O número do pedido deve ser diferente de zero!", 2,
       [](W w) -> QWidget* { return w->tdbNumPed; }},
      {"sem complemento", [](W w) { w->tdbComplemto->setText("  "); },
       "O complemento do número do pedido deve estar preenchido!", 2, [](W w) -> QWidget* { return w->tdbComplemto; }},
      {"sem cliente", [](W w) { w->ucsCliFor->Limpa(); }, "Selecione o cliente!", 0,
       [](W w) -> QWidget* { return w->ucsCliFor; }},
      {"sem vendedor", [](W w) { w->cmbVendedor->setCurrentIndex(-1); }, "Selecione o vendedor!", 0,
       [](W w) -> QWidget* { return w->cmbVendedor; }},
      {"sem vendedor da linha", [](W w) { w->cmbColab->setCurrentIndex(-1); }, "Selecione o vendedor!", 1,
       [](W w) -> QWidget* { return w->cmbColab; }},
      {"sem natureza", [](W w) { w->cmbNatOper->setCurrentIndex(-1); }, "Selecione a natureza da operação fiscal!", 0,
       [](W w) -> QWidget* { return w->cmbNatOper; }},
      {"convenio sem cadastro", [](W w) { w->optForma[3]->setChecked(true); }, kConvenio, 2,
       [](W w) -> QWidget* { return w->ucsCliFor; }},
      {"sem data", [](W w) { w->tdbDataPed->setData(QVariant()); }, "A data do pedido deve estar preenchida!", 0,
       [](W w) -> QWidget* { return w->tdbDataPed; }},
      {"pedido sem condicao", [](W w) { w->lstCondicoes->setCurrentRow(-1); }, "Selecione a condição de pagamento!", 0,
       [](W w) -> QWidget* { return w->lstCondicoes; }},
      {"sem tabela", [](W w) { w->lstTabelas->setCurrentRow(-1); }, "Selecione a tabela de preços!", 0,
       [](W w) -> QWidget* { return w->lstTabelas; }},
      {"confirmado", [](W w) { w->optStatus[2]->setChecked(true); }, kStatus, 0,
       [](W w) -> QWidget* { return w->optStatus[2]; }},
      {"cancelado", [](W w) { w->optStatus[3]->setChecked(true); }, kStatus, 0,
       [](W w) -> QWidget* { return w->optStatus[3]; }},
      {"sem itens", [](W w) { w->xaItensPedido.ReDim(1, 0, 0, 23); }, "Adicione ao menos um item ao pedido!", 1,
       [](W w) -> QWidget* { return w->tdbCodigo; }},
  };
  for (const CasoConsiste& c : casos) {
    SCOPED_TRACE(c.nome);
    auto* w = pedidoDigitado();
    ASSERT_EQ(w->xaItensPedido.UpperBound(1), 2);
    ASSERT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
    c.prepara(w);
    testkit::messages().answer(1);
    w->Incluir();
    ASSERT_EQ(testkit::messages().shown.size(), 1);
    EXPECT_EQ(testkit::messages().shown[0].text, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(testkit::messages().shown[0].style, 64);
    EXPECT_EQ(testkit::messages().shown[0].title, "Pedido");
    EXPECT_EQ(w->tabDados->currentIndex(), c.pagina);
    QWidget* campo = c.campo(w);
    QWidget* foco = w->focusWidget();
    EXPECT_TRUE(foco && (foco == campo || campo->isAncestorOf(foco)))
        << (foco ? foco->objectName().toStdString() : "nenhum");
    EXPECT_EQ(um("select count(*) from pedidos"), "0");
    testkit::messages().shown.clear();
    testkit::messages().answerAll();
    w->close();
    delete w;
    testkit::messages().shown.clear();
    testkit::messages().answerAll(false);
  }
}

TEST_P(PedidosConsiste, OrcamentoSemCondicaoEItensNaPaginaDeItensPassam) {
  auto* w = pedidoDigitado();
  w->optStatus[0]->setChecked(true);
  w->lstCondicoes->setCurrentRow(-1);
  EXPECT_TRUE(w->ConsistePedido());
  // While the items page is shown an order without lines passes the line check.
  w->xaItensPedido.ReDim(1, 0, 0, 23);
  w->tabDados->setCurrentIndex(1);
  EXPECT_TRUE(w->ConsistePedido());
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
}

// Overdue bills block the customer whatever its limit: the order asks for the release.
TEST_P(PedidosConsiste, ContasVencidasPedemASenha) {
  exec("insert into clifor (cf_docto, cf_nome, cf_status, cf_limite, cf_uf, cf_ufent, cf_insest, cf_renda) values "
       "('111.444.777-35', 'JOSE', 4, 5000, 'SP', 'SP', '123', 1000)");
  exec("insert into receber (emp_codigo, rec_docto, cf_docto) values (1, 'R1', '111.444.777-35')");
  cnnBanco.Execute("insert into receber_detalhe (emp_codigo, rec_docto, rd_parcela, rd_vencto, rd_valor, rd_saldo, "
                   "rd_status) values (1, 'R1', 1, ?, 200, 200, 'N')",
                   {QDate(2020, 1, 10)});
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
  auto* w = pedidoDigitado();
  ASSERT_NO_FATAL_FAILURE(senhaRecusada(w, "Este Cliente possui contas em aberto.\rVencidas: 200,00\rA vencer: 0,00"));
}

TEST_P(PedidosConsiste, ClienteBloqueadoECadastroIncompletoPedemASenha) {
  exec("insert into clifor (cf_docto, cf_nome, cf_status, cf_uf, cf_ufent, cf_insest, cf_renda) values "
       "('111.444.777-35', 'JOSE', 5, 'SP', 'SP', '123', 0)");
  cnnBanco.Execute("update nat_operacao set no_fatura = 0");
  auto* w = pedidoDigitado();
  // Blocked: the release password refused empties the customer; nothing stored.
  ASSERT_NO_FATAL_FAILURE(senhaRecusada(w, "Este Cliente esta bloqueado, verifique no cadastro!"));
  EXPECT_TRUE(w->ucsCliFor->Docto().isEmpty());
  EXPECT_EQ(w->tabDados->currentIndex(), 0);
  EXPECT_EQ(um("select count(*) from pedidos"), "0");
  // Released, the incomplete register (no income) asks again; released, the order is recorded.
  parametro(0, "17", "S");
  testkit::messages().reset();
  testkit::modals().reset();
  {
    const QSignalBlocker b(w->ucsCliFor);
    w->ucsCliFor->setDocto("111.444.777-35");
  }
  w->tabDados->setCurrentIndex(2);
  testkit::messages().answerAll();
  testkit::modals().script("frmvenSenha", [](QWidget& d) { static_cast<QDialog&>(d).accept(); });
  testkit::modals().script("frmvenSenha", [](QWidget& d) { static_cast<QDialog&>(d).accept(); });
  w->Incluir();
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenSenha", "frmvenSenha"}));
  ASSERT_EQ(testkit::messages().shown.size(), 2);
  EXPECT_EQ(testkit::messages().shown[1].text,
            "O cadastro do cliente esta Incompleto CGC, RG, Renda ou CPF incorreto, favor alterar o registro!");
  EXPECT_TRUE(w->blnCadastroIncompleto);
  EXPECT_EQ(um("select ped_numero, cf_docto from pedidos"), "50|111.444.777-35");
}

struct CasoCarencia {
  const char* carencia;
  const char* apartir;
  std::optional<QDate> entrega;
  QStringList vencimentos;
};

TEST_P(PedidosConsiste, ParcelasPelaCarenciaEPelaEntrega) {
  // Order date Thursday 12/03/2026, terms 0 and 30 days.
  const CasoCarencia casos[] = {
      {"", "", std::nullopt, {"12/03/2026", "11/04/2026"}},
      {"M", "", std::nullopt, {"31/03/2026", "30/04/2026"}},
      {"Q", "", std::nullopt, {"15/03/2026", "14/04/2026"}},
      {"D", "", std::nullopt, {"20/03/2026", "19/04/2026"}},
      {"S", "", std::nullopt, {"14/03/2026", "13/04/2026"}},
      // From the delivery date; without one from the order date.
      {"", "E", QDate(2026, 3, 20), {"20/03/2026", "19/04/2026"}},
      {"", "E", std::nullopt, {"12/03/2026", "11/04/2026"}},
      {"M", "E", QDate(2026, 4, 2), {"30/04/2026", "30/05/2026"}},
      // A delivery date counts only under "E".
      {"", "P", QDate(2026, 3, 20), {"12/03/2026", "11/04/2026"}},
  };
  int numero = 10;
  for (const CasoCarencia& c : casos) condicao(numero++, "PLANO", c.carencia, c.apartir, {0, 30});
  numero = 10;
  for (const CasoCarencia& c : casos) {
    SCOPED_TRACE(std::string(c.carencia) + "/" + c.apartir);
    auto* w = pedidoDigitado();
    selecionaCondicao(w, numero++);
    w->tdbDataPed->setData(QDate(2026, 3, 12));
    w->tdbDataEntr->setData(c.entrega ? QVariant(*c.entrega) : QVariant());
    w->cmdCalcPar_Click();
    ASSERT_TRUE(testkit::messages().shown.isEmpty()) << testkit::messages().shown.first().text.toStdString();
    QStringList linhas;
    for (int i = 1; i <= w->xaParcelasPedido.UpperBound(1); ++i)
      linhas << w->xaParcelasPedido(i, 0).toString() + "|" + w->xaParcelasPedido(i, 1).toString() + "|" +
                    w->xaParcelasPedido(i, 2).toString();
    EXPECT_EQ(linhas, (QStringList{" 1|" + c.vencimentos[0] + "|6,25", " 2|" + c.vencimentos[1] + "|6,25"}));
    testkit::messages().answerAll();
    w->close();
    delete w;
    testkit::messages().shown.clear();
    testkit::messages().answerAll(false);
  }
}

VESK_DB_SUITE(PedidosConsiste);

}  // namespace
