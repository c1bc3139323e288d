// The delivery windows driven as a delivery clerk does: the desk's run, return and finish with
// their dialogs, the finish window's rules, the address window and the two reports.

#include <optional>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"
#include "sales/deliveries/RelatoriosEntregas.h"
#include "sales/deliveries/frmvenEntregas.h"
#include "sales/deliveries/frmvenEntregas2.h"
#include "sales/deliveries/frmvenEntregas3.h"
#include "sales/deliveries/frmvenEntregas4.h"
#include "sales/deliveries/frmvenEntregas6.h"
#include "sales/deliveries/tests/EntregasFixture.h"
#include "common/shell/tests/ShellFixture.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/rede/IdasEscala.h"

namespace {

using namespace entteste;

class JanelasEntregasTest : public EntregasTest {
 protected:
  void SetUp() override {
    EntregasTest::SetUp();
    sql("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
    sql("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (3, 'CARTAO', 'N')");
    parametro(6, "14", "Prazo;1");
    parametro(6, "15", "Recebido (caixa);2");
    parametro(6, "16", "Cartão;3");
    parametro(6, "17", "Contra-Entrega;4");
    parametro(6, "76", "4");
    sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, ?, ?, 'A')",
        {strUsuario, finteste::kDia});
    menu.emplace();  // the main window whose tool bar the desk takes part in
  }
  void TearDown() override {
    menu.reset();
    EntregasTest::TearDown();
  }
  std::optional<shelltest::MenuDeTeste> menu;
  static int linhaDoPedido(frmvenEntregas& w, qint64 pedido) {
    auto* m = static_cast<widgets::ModeloRecordset*>(w.gridDados->model());
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->valor(r, 3).toLongLong() == pedido) return r + 1;
    return 0;
  }
  void espera(const QString& texto, int resposta = ui::OK) {
    Q_UNUSED(texto);
    msgs().answer(resposta);
  }
  // Every delivery listed started with courier 5, confirmed, its manifest not printed; the run
  // number proposed checked when given.
  void iniciaTodas(frmvenEntregas& w, const QString& romaneio = {}) {
    w.cmdTodos->click();
    msgs().answer(ui::Yes);
    testkit::modals().script("frmvenEntregas2", [romaneio](QWidget& d) {
      auto& s = static_cast<frmvenEntregas2&>(d);
      if (!romaneio.isEmpty()) {
        EXPECT_EQ(s.lblROMANEIO->text(), romaneio);
      }
      s.tdbENTREGADOR->setText("5");
      emit s.tdbENTREGADOR->editingFinished();
      s.cmdConfirmar->click();
    });
    msgs().answer(ui::OK);
    msgs().answer(ui::No);  // "Deseja imprimir o romaneio?"
    w.cmdIniciar->click();
  }
  QStringList textos() {
    QStringList r;
    for (const auto& m : msgs().shown) r << m.text;
    return r;
  }
};

TEST_P(JanelasEntregasTest, AClerkStartsARunReturnsOneFinishesTheOtherAndReadsItsHistory) {
  entrega(1, entregas::Pendente);
  entrega(2, entregas::Pendente, "A", 1, finteste::kDia, {{"30", vendas::kParcelaEntrega}});
  parametro(6, "23", "12");
  frmvenEntregas w;
  ASSERT_EQ(w.gridDados->RowCount(), 2);
  EXPECT_EQ(w.windowTitle(), "Rezeza - Controle de Entregas - [Registros Atuais: 2]");
  EXPECT_EQ(w.gridDados->model()->index(0, 3).data().toString(), "000001");

  // Start both with courier 5.
  iniciaTodas(w, "000013");
  EXPECT_EQ(textos(), (QStringList{"Confirma início da(s) entrega(s)?", "Operação concluída com sucesso.",
                                   "Deseja imprimir o romaneio?"}));
  EXPECT_EQ(estado(1), QStringList{"1|5|13|0"});
  EXPECT_EQ(estado(2), QStringList{"1|5|13|0"});

  // Return order 1 with a reason.
  msgs().reset();
  w.gridDados->Marca(linhaDoPedido(w, 1), true);
  msgs().answer(ui::Yes);
  testkit::modals().script("frmvenEntregas3", [](QWidget& d) {
    auto& s = static_cast<frmvenEntregas3&>(d);
    EXPECT_EQ(s.windowTitle(), "Rezeza - Controle de Entregas - Retornar");
    s.tdbENT_ST_OBSERVACAO->setPlainText("cliente ausente");
    s.cmdConfirmar->click();
  });
  msgs().answer(ui::OK);
  w.cmdRetornar->click();
  EXPECT_EQ(estado(1), QStringList{"0|-|-|-"});
  EXPECT_EQ(historico(1).value(1), "3|0|supervisor|CLIENTE AUSENTE");

  // Finish order 2: the instalment received at the door, 50 in cash, 20 of change.
  msgs().reset();
  w.gridDados->Marca(linhaDoPedido(w, 2), true);
  msgs().answer(ui::Yes);
  testkit::modals().script("frmvenEntregas4", [](QWidget& d) {
    auto& f = static_cast<frmvenEntregas4&>(d);
    EXPECT_EQ(f.lblPED_NUMERO2->text(), "000002");
    EXPECT_EQ(f.lblENTREGADOR2->text(), "PEDRO MOTOBOY");
    EXPECT_EQ(f.lblENT_ROMANEIO2->text(), "000013");
    ASSERT_TRUE(f.grdPARCELAS->model()->setData(f.grdPARCELAS->model()->index(0, 3), "Recebido (caixa)"));
    EXPECT_EQ(f.lblTOTAL2->text(), "30,00");
    f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
    f.cmbESPECIE_Click();
    f.tdbVALESP->setValor(50);
    f.tdbVALESP_Enter();
    EXPECT_EQ(f.lblTROCO2->text(), "20,00");
    EXPECT_EQ(f.grdESPECIE->rodape(2), "50,00");
    f.cmdConfirmar->click();
  });
  msgs().answer(ui::OK);
  w.cmdFinalizar->click();
  EXPECT_EQ(textos().value(1), "Operação concluída com sucesso.");
  EXPECT_EQ(estado(2).value(0).left(1), "2");
  EXPECT_EQ(linhas("select esp_codigo, esp_valor from mov_caixa_esp"), QStringList{"1|30"});
  EXPECT_EQ(linhas("select cx_valor from mov_caixa"), QStringList{"30"});
  // The title the sale recorded, found by the order's key, is settled.
  EXPECT_EQ(linhas("select rec_docto, rd_parcela, rd_saldo from receber_detalhe"), QStringList{"000002/A|1|0"});
  EXPECT_EQ(linhas("select rec_docto, rd_parcela, rm_valor from receber_movto"), QStringList{"000002/A|1|30"});

  // Its history, from the pop-up menu (the finished delivery is listed no more after a refresh
  // of pending and in-transit ones, so the search lists every status).
  w.cmbENT_STATUS->setCurrentIndex(w.cmbENT_STATUS->findData(99));
  w.Procurar();
  const int r2 = linhaDoPedido(w, 2);
  ASSERT_GT(r2, 0);
  w.gridDados->Marca(r2, true);
  testkit::modals().script("frmvenEntregas7", [](QWidget& d) {
    auto& h = static_cast<frmvenEntregas7&>(d);
    ASSERT_EQ(h.gridDados->RowCount(), 3);
    EXPECT_EQ(h.gridDados->model()->index(0, 1).data().toString(), "PENDENTE");
    EXPECT_EQ(h.gridDados->model()->index(1, 1).data().toString(), "EM TRÂNSITO");
    EXPECT_EQ(h.gridDados->model()->index(2, 2).data().toString(), "ENTREGA FINALIZADA");
  });
  w.mnuVerHistorico_Click();
}

TEST_P(JanelasEntregasTest, TheDeskRefusesWithItsMessagesAndAStartCancelledStillUsesARunNumber) {
  entrega(1, entregas::EmTransito);
  parametro(6, "23", "12");
  frmvenEntregas w;
  msgs().answer(ui::OK);
  w.cmdIniciar->click();  // nothing marked
  w.gridDados->Marca(1, true);
  msgs().answer(ui::OK);
  w.cmdIniciar->click();  // one marked, in transit
  w.gridDados->DesmarcaTodas();
  msgs().answer(ui::OK);
  w.mnuReativarEntrega_Click();
  EXPECT_EQ(textos(), (QStringList{
                          "Selecione ao menos uma entrega para realizar esta operação.",
                          "Para realizar esta operação a entrega deve estar com status [PENDENTE]. Operação abortada!",
                          "Selecione uma entrega para realizar esta operação.",
                      }));
  EXPECT_EQ(msgs().shown[1].style, ui::Exclamation);
  EXPECT_EQ(msgs().shown[1].title, "Rezeza - Controle de Entregas");
  EXPECT_EQ(linhas("select par_descricao from parametros where par_tabela = 6 and par_posicao = '23'"),
            QStringList{"12"});

  sql("update entregas set ent_status = 0");
  w.cmdAtualiza_Click();
  w.gridDados->Marca(1, true);
  msgs().reset();
  msgs().answer(ui::Yes);
  testkit::modals().script("frmvenEntregas2", [](QWidget& d) { static_cast<frmvenEntregas2&>(d).cmdCancelar->click(); });
  w.cmdIniciar->click();
  EXPECT_EQ(linhas("select par_descricao from parametros where par_tabela = 6 and par_posicao = '23'"),
            QStringList{"13"});
  EXPECT_EQ(estado(1), QStringList{"0|5|7|C1"});  // untouched
  EXPECT_TRUE(historico(1).isEmpty());

  // Dates of the search.
  msgs().reset();
  w.tdbENT_DATA_FIN->setData(QVariant());
  msgs().answer(ui::OK);
  w.Procurar();
  w.tdbENT_DATA_INI->setData(finteste::kDia);
  w.tdbENT_DATA_FIN->setData(finteste::kDia.addDays(-1));
  msgs().answer(ui::OK);
  w.Procurar();
  EXPECT_EQ(textos(), (QStringList{"Informe a Data Inicial e Final",
                                   "A Data Inicial não pode ser maior do que a Data Final."}));
}

// A run started for every delivery listed, and the run returned, take as many round trips to
// PostgreSQL whatever its deliveries, each moved with its history row: counted by the delaying
// proxy with 20 and with 200 deliveries (tests/support/rede/IdasEscala.h); on SQLite the same
// moves, uncounted.
TEST_P(JanelasEntregasTest, ARunStartedOrReturnedTakesTheSameRoundTripsWhateverItsDeliveries) {
  parametro(6, "23", "12");
  frmvenEntregas w;
  int feitas = 0;
  // n deliveries pending, all of them listed (the others cancelled, out of the list).
  auto pendentes = [&](int n) {
    for (; feitas < n; ++feitas) entrega(1000 + feitas, entregas::Pendente);
    sql("update entregas set ent_status = case when ped_numero < ? then 0 else 9 end, col_codigo = null, "
        "ent_romaneio = null, ent_num_ent = null",
        {1000 + n});
    w.cmdAtualiza_Click();
    ASSERT_EQ(w.gridDados->RowCount(), n);
  };
  auto conta = [&](const QString& onde) {
    return linhas("select count(*) from entregas where " + onde).value(0).toInt();
  };
  auto historicos = [&](int status) {
    return linhas("select count(*) from entregas_status where ent_st_status = ?", {status}).value(0).toInt();
  };
  auto inicia = [&] {
    msgs().reset();
    iniciaTodas(w);
  };
  int antes = 0;
  testkit::ConfereEscalaNosMotores(
      "entregas iniciadas", cnnBanco,
      [&](int n) {
        pendentes(n);
        antes = historicos(entregas::EmTransito);
      },
      [&](int n) {
        inicia();
        EXPECT_EQ(textos().value(1), "Operação concluída com sucesso.");
        EXPECT_EQ(conta("ent_status = 1 and col_codigo = 5"), n);
        EXPECT_EQ(historicos(entregas::EmTransito), antes + n);
      });
  testkit::ConfereEscalaNosMotores(
      "entregas retornadas", cnnBanco,
      [&](int n) {
        pendentes(n);
        inicia();
        ASSERT_EQ(conta("ent_status = 1"), n);
        antes = historicos(entregas::Pendente);
        msgs().reset();
      },
      [&](int n) {
        w.cmdTodos->click();
        msgs().answer(ui::Yes);
        testkit::modals().script("frmvenEntregas3", [](QWidget& d) {
          auto& s = static_cast<frmvenEntregas3&>(d);
          s.tdbENT_ST_OBSERVACAO->setPlainText("cliente ausente");
          s.cmdConfirmar->click();
        });
        msgs().answer(ui::OK);
        w.cmdRetornar->click();
        EXPECT_EQ(conta("ent_status = 0 and col_codigo is null and ent_romaneio is null"), n);
        EXPECT_EQ(historicos(entregas::Pendente), antes + n);
        EXPECT_EQ(historico(1000).last(), QStringLiteral("%1|0|supervisor|CLIENTE AUSENTE").arg(historico(1000).size() + 1));
      });
}

// A delivery finished with every instalment received at the door takes as many round trips
// whatever its instalments: each one's condition switched, its receivable settled with its
// movement, the money in the drawer; counted with 20 and with 200 instalments.
TEST_P(JanelasEntregasTest, AFinishTakesTheSameRoundTripsWhateverTheInstalmentsReceived) {
  frmvenEntregas w;
  qint64 pedido = 3000;
  testkit::ConfereEscalaNosMotores(
      "entrega finalizada", cnnBanco,
      [&](int n) {
        ++pedido;
        entrega(pedido, entregas::EmTransito, "A", 1, finteste::kDia,
                QVector<ParcelaPlano>(n, ParcelaPlano{"2", vendas::kParcelaEntrega}));
        w.cmdAtualiza_Click();
        ASSERT_EQ(w.gridDados->RowCount(), 1);
        msgs().reset();
      },
      [&](int n) {
        w.cmdTodos->click();
        msgs().answer(ui::Yes);
        testkit::modals().script("frmvenEntregas4", [n](QWidget& d) {
          auto& f = static_cast<frmvenEntregas4&>(d);
          auto* m = f.grdPARCELAS->model();
          ASSERT_EQ(m->rowCount(), n);
          for (int r = 0; r < n; ++r) ASSERT_TRUE(m->setData(m->index(r, 3), "Recebido (caixa)"));
          f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
          f.cmbESPECIE_Click();
          f.tdbVALESP->setValor(2 * n);
          f.tdbVALESP_Enter();
          f.cmdConfirmar->click();
        });
        msgs().answer(ui::OK);
        w.cmdFinalizar->click();
        EXPECT_EQ(textos(), (QStringList{"Confirma finalização da(s) entrega(s)?", "Operação concluída com sucesso."}));
        EXPECT_EQ(estado(pedido).value(0).left(1), "2");
        const QVariantList k{QStringLiteral("%1/A").arg(pedido, 6, 10, QLatin1Char('0'))};
        EXPECT_EQ(linhas("select count(*), sum(rd_saldo) from receber_detalhe where rec_docto = ?", k),
                  QStringList{QStringLiteral("%1|0").arg(n)});
        EXPECT_EQ(linhas("select count(*), sum(rm_valor) from receber_movto where rec_docto = ?", k).value(0),
                  QStringLiteral("%1|%2").arg(n).arg(2 * n));
        EXPECT_EQ(linhas("select count(*) from pedidos_parcelas where ped_numero = ? and parc_condicao = ?",
                         {pedido, vendas::kParcelaCaixa}),
                  QStringList{QString::number(n)});
      });
}

// A finish whose second instalment received at the door is not in the sale's title (the first
// settled at the office meanwhile) is refused with that instalment named, and leaves every
// table as it was.
TEST_P(JanelasEntregasTest, AnInstalmentMissingFromTheTitleUndoesTheWholeFinish) {
  entrega(8, entregas::EmTransito, "A", 1, finteste::kDia,
          {{"10", vendas::kParcelaEntrega}, {"20", vendas::kParcelaEntrega}, {"30", vendas::kParcelaEntrega}});
  sql("update receber_detalhe set rd_saldo = 0 where rd_parcela = 1");
  sql("delete from receber_detalhe where rd_parcela = 2");
  auto tabelas = [&] {
    QStringList t;
    for (const char* q : {"select ent_status from entregas", "select count(*) from entregas_status",
                          "select parc_numero, parc_condicao from pedidos_parcelas order by parc_numero",
                          "select rd_parcela, rd_saldo, dat_alteracao from receber_detalhe order by rd_parcela",
                          "select count(*) from receber_movto", "select count(*) from mov_caixa",
                          "select count(*) from mov_caixa_esp", "select count(*) from mov_finan"})
      t << linhas(QString::fromLatin1(q)).join(QLatin1Char(' '));
    return t;
  };
  const QStringList antes = tabelas();
  frmvenEntregas w;
  ASSERT_EQ(w.gridDados->RowCount(), 1);
  w.cmdTodos->click();
  msgs().answer(ui::Yes);
  testkit::modals().script("frmvenEntregas4", [](QWidget& d) {
    auto& f = static_cast<frmvenEntregas4&>(d);
    auto* m = f.grdPARCELAS->model();
    for (int r = 0; r < 3; ++r) ASSERT_TRUE(m->setData(m->index(r, 3), "Recebido (caixa)"));
    f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
    f.cmbESPECIE_Click();
    f.tdbVALESP->setValor(60);
    f.tdbVALESP_Enter();
    f.cmdConfirmar->click();
  });
  msgs().answer(ui::OK);
  w.cmdFinalizar->click();
  EXPECT_EQ(textos().value(1), "Ocorreram erros durante execução da operação.\nA parcela 2 do pedido Nº. 8 não está no "
                               "título 000008/A do Contas a Receber: a entrega não pode ser finalizada.");
  EXPECT_EQ(tabelas(), antes);
}

TEST_P(JanelasEntregasTest, TheFinishWindowSwitchesConditionsByItsRulesAndChecksConfirm) {
  entrega(7, entregas::EmTransito, "A", 1, finteste::kDia,
          {{"30", vendas::kParcelaEntrega}, {"20", vendas::kParcelaEntrega}, {"10", vendas::kParcelaCaixa}});
  frmvenEntregas4 f;
  f.SetPedido(1, 1, 7, "A");
  auto* m = f.grdPARCELAS->model();
  const auto muda = [&](int linha, const QString& texto) { return m->setData(m->index(linha, 3), texto); };
  EXPECT_TRUE(muda(0, "Recebido (caixa)"));
  EXPECT_TRUE(muda(1, "Recebido (caixa)"));
  EXPECT_EQ(f.lblTOTAL2->text(), "50,00");
  EXPECT_TRUE(muda(1, "Contra-Entrega"));
  EXPECT_EQ(f.lblTOTAL2->text(), "30,00");
  msgs().answer(ui::OK);
  EXPECT_FALSE(muda(0, "Cartão"));
  msgs().answer(ui::OK);
  EXPECT_FALSE(muda(2, "Prazo"));
  msgs().answer(ui::OK);
  f.cmdConfirmar->click();  // instalment 2 still on delivery
  EXPECT_TRUE(muda(1, "Prazo"));
  EXPECT_EQ(f.lblTOTAL2->text(), "30,00");
  f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("CARTAO"));
  f.tdbVALESP->setValor(25);
  f.tdbVALESP_Enter();
  msgs().answer(ui::OK);
  f.cmdConfirmar->click();  // 25 against 30
  f.tdbVALESP->setValor(5);
  f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("CARTAO"));
  msgs().answer(ui::OK);
  f.tdbVALESP_Enter();  // the same species again
  sql("delete from caixas_status");
  f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
  f.tdbVALESP->setValor(5);
  f.tdbVALESP_Enter();
  msgs().answer(ui::OK);
  f.cmdConfirmar->click();  // no open drawer
  const QList<QString> esperadas{
      "Não é possível realizar esta operação.",
      "Não é possível alterar a condição para esta parcela.",
      "Ainda existem itens para [CONTRA-ENTREGA]. Não é possível continuar.",
      "Valor informado é menor do que o valor esperado. Não é possível continuar.",
      "Já existe um valor lançado para esta espécie!",
      "Atenção!! O caixa ainda não foi aberto! Não é possível continuar.",
  };
  EXPECT_EQ(textos(), QStringList(esperadas));
  for (const auto& s : msgs().shown) EXPECT_EQ(s.title, "Rezeza - Controles de Entregas");
  EXPECT_FALSE(f.bFinalizaEntrega);
  // Only the sale's own cash row, of the instalment paid at the desk.
  EXPECT_EQ(linhas("select login_id, cx_valor from mov_caixa"), QStringList{"caixa|10"});
  EXPECT_EQ(linhas("select parc_condicao from pedidos_parcelas order by parc_numero"),
            (QStringList{"000000004", "000000004", "000000002"}));
}

// A clerk's night: the finish window filled before midnight and confirmed after it is refused
// with the drawer left open named and what to do; with the new day's drawer opened beside the
// old one the money goes to the new day's.
TEST_P(JanelasEntregasTest, PastMidnightTheFinishTakesTheDrawerOfItsOwnDayAndAnOldOneIsNamed) {
  auto& relogio = static_cast<ui::FakeClock&>(ui::clock());
  relogio.set(QDateTime(finteste::kDia, QTime(23, 58)));
  entrega(8, entregas::EmTransito, "A", 1, finteste::kDia, {{"30", vendas::kParcelaEntrega}});
  frmvenEntregas4 f;
  f.SetPedido(1, 1, 8, "A");
  ASSERT_TRUE(f.grdPARCELAS->model()->setData(f.grdPARCELAS->model()->index(0, 3), "Recebido (caixa)"));
  f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
  f.tdbVALESP->setValor(30);
  f.tdbVALESP_Enter();
  const QDate amanha = finteste::kDia.addDays(1);
  relogio.set(QDateTime(amanha, QTime(0, 3)));
  msgs().answer(ui::OK);
  f.cmdConfirmar->click();
  EXPECT_EQ(textos(), QStringList{"Atenção!! Data de movimento atual diferente da data de movimento do caixa!\n\nO caixa "
                                  "de 15/01/2026 do usuário " + strUsuario.trimmed() +
                                  " continua aberto. A entrega é de 16/01/2026 e o caixa desse dia não está aberto: "
                                  "feche o caixa de 15/01/2026, abra o caixa de 16/01/2026 e confirme a entrega de novo."});
  EXPECT_FALSE(f.bFinalizaEntrega);
  EXPECT_EQ(linhas("select cx_valor from mov_caixa where cx_data > ?", {finteste::kDia}), QStringList());

  sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, ?, ?, 'A')", {strUsuario, amanha});
  msgs().reset();
  // The finish's transaction, as the desk begins it.
  f.aoConfirmar = [] {
    cnnBanco.BeginTrans();
    return true;
  };
  f.cmdConfirmar->click();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  ASSERT_TRUE(f.bFinalizaEntrega) << f.erroPostagem.toStdString();
  cnnBanco.CommitTrans();
  EXPECT_EQ(linhas("select cx_valor from mov_caixa where cx_data > ?", {finteste::kDia}), QStringList{"30"});
}

// The finish's species line: nothing typed is let by in silence; a value without a species, a
// species without a value and a species twice are each refused in the finish's own words, the
// focus where the cashier mends it; an accepted line clears the entry.
TEST_P(JanelasEntregasTest, TheFinishsSpeciesLineRefusesInItsOwnWords) {
  entrega(7, entregas::EmTransito, "A", 1, finteste::kDia, {{"30", vendas::kParcelaCaixa}});
  frmvenEntregas4 f;
  f.SetPedido(1, 1, 7, "A");
  f.show();
  f.cmbESPECIE->setCurrentIndex(-1);
  f.tdbVALESP->setValor(0);
  f.tdbVALESP_Enter();
  EXPECT_TRUE(msgs().shown.isEmpty());
  f.tdbVALESP->setValor(5);
  msgs().answer(ui::OK);
  f.tdbVALESP_Enter();
  EXPECT_EQ(f.focusWidget(), f.cmbESPECIE);
  f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
  f.tdbVALESP->setValor(0);
  msgs().answer(ui::OK);
  f.tdbVALESP_Enter();
  EXPECT_EQ(f.focusWidget(), f.tdbVALESP);
  f.tdbVALESP->setValor(30);
  f.tdbVALESP_Enter();
  ASSERT_EQ(f.xaEspecies.UpperBound(1), 1);
  EXPECT_EQ(f.xaEspecies(1, 0).toInt(), 1);
  EXPECT_EQ(f.cmbESPECIE->currentIndex(), -1);
  f.cmbESPECIE->setCurrentIndex(f.cmbESPECIE->findText("DINHEIRO"));
  f.tdbVALESP->setValor(1);
  msgs().answer(ui::OK);
  f.tdbVALESP_Enter();
  EXPECT_EQ(f.xaEspecies.UpperBound(1), 1);
  EXPECT_EQ(textos(), (QStringList{"Informe a espécie!", "O valor deve ser maior do que zero!",
                                   "Já existe um valor lançado para esta espécie!"}));
}

class DestinoTeste : public DestinoEntrega {
 public:
  void RecebeEntrega(const RespostaEntrega& r) override { resposta = r; ++vezes; }
  RespostaEntrega resposta;
  int vezes = 0;
};

TEST_P(JanelasEntregasTest, TheAddressWindowOffersTheAddressesAndHandsBackItsAnswer) {
  sql("update clifor set cf_ender = 'RUA NORMAL', cf_cep = 1310100, cf_enderent = 'RUA ENTREGA', cf_cepent = null, "
      "cf_endercob = 'RUA COBRANCA', cf_fone = '5555' where cf_docto = ?",
      {finteste::kCliente});
  entrega(1, entregas::Finalizada, "A", 1, finteste::kDia.addDays(-3));
  entrega(2, entregas::Pendente, "A", 1, finteste::kDia.addDays(-1));
  sql("update entregas set ent_cep = null, ent_ender = 'RUA DOIS' where ped_numero = 2");
  DestinoTeste destino;
  frmvenVendasComandaEntrega w(&destino);
  w.wCF_Docto = finteste::kCliente;
  w.wValContEnt = vb::Currency::parse("37.5");
  w.Carrega();
  QStringList rotulos;
  for (int r = 1; r <= w.xaEnder.UpperBound(1); ++r) rotulos << w.xaEnder(r, 0).toString();
  EXPECT_EQ(rotulos, (QStringList{"Entrega", "Normal", "Cobrança", "Última Entrega", "Penúltima Entrega"}));
  EXPECT_EQ(w.xaEnder(1, 3).toString(), "");
  EXPECT_EQ(w.xaEnder(2, 3).toString(), "01310-100");
  EXPECT_EQ(w.xaEnder(4, 1).toString(), "RUA DOIS");
  EXPECT_EQ(w.xaEnder(4, 3).toString(), "00000-000") << "a delivery without postal code shows 0";
  EXPECT_EQ(w.tdbFone->text(), "5555");
  w.tdbTroco->setValor(50);
  EXPECT_EQ(w.lblTroco->text(), "Troco: 12,50");
  w.tdbTroco->setValor(30);
  EXPECT_EQ(w.lblTroco->text(), "Troco: 0,00");
  w.grdEnder_Click(2);
  EXPECT_EQ(w.tdbEnder->text(), "RUA NORMAL");
  EXPECT_EQ(w.TdbCEP->texto(), "01310-100");
  w.cmdConfirmar_Click();
  EXPECT_FALSE(destino.resposta.cancelada);
  EXPECT_EQ(destino.resposta.cep, 1310100);
  EXPECT_EQ(destino.resposta.ender, "RUA NORMAL");
  EXPECT_EQ(destino.resposta.valor, vb::Currency(30));

  DestinoTeste outro;
  frmvenVendasComandaEntrega c(&outro);
  c.tdbEnder->setText("X");
  c.reject();  // the close box
  EXPECT_TRUE(outro.resposta.cancelada);
  EXPECT_EQ(outro.resposta.ender, "");
  EXPECT_EQ(outro.vezes, 1);
}

TEST_P(JanelasEntregasTest, TheListAndTheManifestPrintWhatTheCourierNeeds) {
  sql("insert into empresa (emp_codigo, emp_razao) values (1, 'FARMACIA MODELO')");
  entrega(123, entregas::EmTransito);
  entrega(124, entregas::EmTransito, "A", 2);  // another establishment
  sql("update entregas set ent_vr_troco = 12.5 where ped_numero = 123");
  // Two returns of 123 (oldest first), one of 124 in its own establishment.
  const auto motivo = [&](qint64 p, short est, int seq, const QDateTime& quando, const QString& texto) {
    sql("insert into entregas_status (emp_codigo, est_codigo, ped_numero, ped_compl, ent_st_sequencia, "
        "ent_st_status, ent_st_datahora, ent_st_usuario, ent_st_observacao) values (1, ?, ?, 'A', ?, 0, ?, 'x', ?)",
        {int(est), p, seq, quando, texto});
  };
  motivo(123, 1, 3, QDateTime(finteste::kDia, QTime(11, 0)), "SEGUNDO MOTIVO");
  motivo(123, 1, 2, QDateTime(finteste::kDia, QTime(9, 30)), "PRIMEIRO MOTIVO");
  motivo(124, 2, 2, QDateTime(finteste::kDia, QTime(10, 0)), "MOTIVO DA LOJA 2");
  db::Recordset rs;
  ASSERT_TRUE(entregas::AbreListagem(rs, {chave(123), chave(124)}, finteste::kDia, finteste::kDia));
  acrRomListagem l(rs);
  l.run();
  const QString lista = l.document().pageText(0);
  EXPECT_EQ(l.pageSettings().orientation, report::Orientation::Landscape);
  EXPECT_LT(lista.indexOf("PRIMEIRO MOTIVO"), lista.indexOf("SEGUNDO MOTIVO")) << lista.toStdString();
  EXPECT_GE(lista.indexOf("PRIMEIRO MOTIVO"), 0);
  EXPECT_TRUE(lista.contains("MOTIVO DA LOJA 2")) << lista.toStdString();
  EXPECT_TRUE(lista.contains("000123"));

  db::Recordset rom;
  ASSERT_TRUE(entregas::AbreRomaneio(rom, 7));
  acrRomEntrega m(rom);
  m.run();
  const QString romaneio = m.document().pageText(0);
  EXPECT_TRUE(romaneio.contains("R$ 12,50")) << romaneio.toStdString();
  EXPECT_TRUE(romaneio.contains("000123"));
  EXPECT_TRUE(romaneio.contains("01310-100"));
  EXPECT_TRUE(romaneio.contains("DIPIRONA 500MG"));
  EXPECT_TRUE(romaneio.contains("Romaneio de Entrega -  Nº 7"));
}

VESK_DB_SUITE(JanelasEntregasTest);

}  // namespace
