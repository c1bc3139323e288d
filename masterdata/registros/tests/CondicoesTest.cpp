// The payment condition register and its instalment terms: the kind list, adding terms
// one by one or as equal monthly instalments, the checks of the list, the rewrite of the
// terms with the condition in one transaction, and how a stored condition is shown.

#include "RegistrosFixture.h"

#include "common/relatorio/tests/Janelas.h"
#include "tests/support/rede/IdasEscala.h"

#include "platform/widgets/CaixaNumero.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace registrostest;

namespace {

class Condicoes : public RegistrosTest {
 protected:
  frmcadCondicoes* abreJanela() {
    return RegistrosTest::abreJanela<frmcadCondicoes>("btnCadastroCond", "frmcadCondicoes");
  }
  static void cabecalho(frmcadCondicoes* w, const QString& numero) {
    w->chave->setText(numero);
    w->descricao->setText("trinta sessenta noventa");
    w->cmbAPartir->setCurrentIndex(0);
    w->cmbCarencia->setCurrentIndex(4);
  }
  static void prazo(frmcadCondicoes* w, int dias, const QString& tipo) {
    w->cmbCondicoes->setCurrentText(tipo);
    w->tdbPrazoParc->setValor(dias);
    w->cmbCondicoes_Enter();
  }
  QList<QVariantList> prazos(int numero) {
    db::Recordset rs;
    rs.Open("select cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao from cond_pagto_prazos where emp_codigo = 1 "
            "and cpr_num = ? order by cpr_parcela",
            cnnBanco, db::Mode::Static, {numero});
    QList<QVariantList> l;
    for (; !rs.Eof(); rs.MoveNext())
      l << QVariantList{rs.value(0).toInt(), rs.value(1).toInt(), rs.value(2).toDouble(), rs.value(3).toString()};
    return l;
  }
};

}  // namespace

TEST_P(Condicoes, TermsAddedOneByOneAreStoredInOrderWithTheCondition) {
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->cmbCondicoes->count(), 4);
  EXPECT_TRUE(w->optOper[0]->isChecked());  // cleared: a surcharge, in days
  EXPECT_TRUE(w->optDias->isChecked());
  EXPECT_FALSE(w->chkFixas->isEnabled());
  cabecalho(w, "1");
  w->Incluir();
  esperaMensagem("Favor incluir pelo menos uma parcela (prazo e percentual).", 64, "Consistência");
  for (int d : {30, 60, 90}) prazo(w, d, "Prazo");
  EXPECT_EQ(w->tdgParcelas->rowCount(), 3);
  EXPECT_EQ(w->tdbPrazoParc->valor(), 0.0);
  EXPECT_EQ(w->tdbPrazoParc->text(), "0");
  w->tdbTaxaCar->setText("2,5");
  w->Incluir();
  semMensagem();
  const QList<QVariantList> esperado = {{1, 30, 0.0, "000000001"}, {2, 60, 0.0, "000000001"}, {3, 90, 0.0, "000000001"}};
  EXPECT_EQ(prazos(1), esperado);
  EXPECT_EQ(valor("select cpr_operacao from cond_pagto where cpr_num = 1").toString(), "+");
  EXPECT_EQ(valor("select cpr_apartir from cond_pagto where cpr_num = 1").toString(), "P");
  EXPECT_EQ(valor("select cpr_carencia from cond_pagto where cpr_num = 1").toString(), "M");
  EXPECT_EQ(valor("select cpr_dia_mes from cond_pagto where cpr_num = 1").toString(), "D");
  EXPECT_EQ(valor("select cpr_pos from cond_pagto where cpr_num = 1").toInt(), 0);
  EXPECT_EQ(valor("select cpr_taxa * 10 from cond_pagto where cpr_num = 1").toInt(), 25);
  EXPECT_EQ(w->tdgParcelas->rowCount(), 0);  // cleared after the include

  // Shown again: the terms, the rate with two decimals; a removed row goes on the next update.
  w->Primeiro();
  ASSERT_EQ(w->xaPrazos.size(), 3);
  EXPECT_EQ(w->tdbTaxaCar->text(), "2,50");
  EXPECT_EQ(w->tdgParcelas->item(1, 0)->text(), "60");
  EXPECT_EQ(w->tdgParcelas->item(1, 2)->text(), "Prazo");
  w->tdgParcelas->selectRow(1);
  w->RemovePrazosSelecionados();
  EXPECT_EQ(w->xaPrazos.size(), 2);
  w->Limpar();  // cleared without saving: the database keeps the term
  EXPECT_EQ(prazos(1).size(), 3);
  w->Primeiro();
  w->tdgParcelas->selectRow(1);
  w->RemovePrazosSelecionados();
  w->Atualiza();
  semMensagem();
  const QList<QVariantList> depois = {{1, 30, 0.0, "000000001"}, {2, 90, 0.0, "000000001"}};
  EXPECT_EQ(prazos(1), depois);
  fecha(w);
}

TEST_P(Condicoes, EqualMonthlyInstalmentsAndTheChecksOfTheList) {
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lblPrazo->text(), "Prazo (Dias)");
  w->optMes->setChecked(true);
  EXPECT_EQ(w->lblPrazo->text(), "Prazo (Mês)");
  EXPECT_TRUE(w->chkFixas->isEnabled());
  w->chkFixas->setChecked(true);
  EXPECT_EQ(w->lblPrazo->text(), "Qtd. Parcelas");
  prazo(w, 0, "Cartão");  // no number: nothing happens
  EXPECT_TRUE(w->xaPrazos.isEmpty());
  semMensagem();
  prazo(w, 10, "Prazo");
  prazo(w, 3, "Cartão");  // replaces the list with the terms 0 to 3
  ASSERT_EQ(w->xaPrazos.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(w->xaPrazos[i].prazo, i);
    EXPECT_EQ(w->xaPrazos[i].condicao, "000000003");
  }
  cabecalho(w, "2");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(prazos(2).size(), 4);
  EXPECT_EQ(valor("select cpr_dia_mes from cond_pagto where cpr_num = 2").toString(), "M");

  // Terms must grow: 60 then 30, and 30 then 30, are refused and nothing is written.
  for (int segundo : {30, 60}) {
    w->Limpar();
    cabecalho(w, "3");
    prazo(w, 60, "Prazo");
    prazo(w, segundo, "Prazo");
    w->Incluir();
    esperaMensagem("Prazo da parcela número 2 menor ou igual que a anterior, favor corrigir.", 64, "Consistência");
  }
  EXPECT_EQ(valor("select count(*) from cond_pagto").toInt(), 1);

  // The checks of the start and of the grace rule come after number and description.
  w->Limpar();
  w->chave->setText("4");
  w->descricao->setText("x");
  w->Incluir();
  esperaMensagem("Favor selecionar a partir.", 64, "Consistência");
  w->cmbAPartir->setCurrentIndex(1);
  w->Incluir();
  esperaMensagem("Favor selecionar a carência.", 64, "Consistência");
  fecha(w);
}

TEST_P(Condicoes, AFailedTermRewriteLeavesNeitherTheConditionNorItsTerms) {
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  cnnBanco.Execute("alter table cond_pagto_prazos drop column cpr_condicao");
  cabecalho(w, "7");
  prazo(w, 0, "Prazo");
  w->Incluir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível incluir a condição."));
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela cond_pagto");
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from cond_pagto").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from cond_pagto_prazos").toInt(), 0);
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 0);
  fecha(w);
}

TEST_P(Condicoes, AStoredConditionIsShownByItsReadingRules) {
  cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_abrev) values (1, 1, 8, 'REDE')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, "
                   "cpr_carencia, cpr_vencto, cpr_desabilitado, cpr_dia_mes, cpr_taxa, cpr_pos, cpr_perm_parc) "
                   "values (1, 1, 'UM', '-', 1.5, null, 'X', null, null, null, null, 8, 'S')");
  cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao) "
                   "values (1, 1, 1, 0, 50, '000000002')");
  cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc, cpr_condicao) "
                   "values (1, 1, 2, 30, 50, '000000004')");
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->optOper[1]->isChecked());
  EXPECT_EQ(w->tdbValor->text(), "1,50");
  EXPECT_EQ(w->cmbAPartir->currentText(), "Da Entrega");
  EXPECT_EQ(w->cmbCarencia->currentIndex(), -1);
  EXPECT_FALSE(w->chkVencto->isChecked());
  EXPECT_FALSE(w->chkDesab->isChecked());
  EXPECT_TRUE(w->optDias->isChecked());
  EXPECT_EQ(w->tdbTaxaCar->text(), "0,00");
  EXPECT_EQ(w->cmbPos->currentText(), "REDE");
  EXPECT_TRUE(w->chkParcelas->isChecked());
  ASSERT_EQ(w->tdgParcelas->rowCount(), 2);
  EXPECT_EQ(w->tdgParcelas->item(0, 1)->text(), "50,00%");
  EXPECT_EQ(w->tdgParcelas->item(0, 2)->text(), "Recebido (caixa)");
  EXPECT_EQ(w->tdgParcelas->item(1, 2)->text(), "Contra-Entrega");

  // Written back: the shares unchanged, the Null flags as shown.
  w->cmbCarencia->setCurrentIndex(0);
  w->Atualiza();
  semMensagem();
  const QList<QVariantList> esperado = {{1, 0, 50.0, "000000002"}, {2, 30, 50.0, "000000004"}};
  EXPECT_EQ(prazos(1), esperado);
  EXPECT_EQ(valor("select cpr_apartir from cond_pagto").toString(), "E");
  EXPECT_EQ(valor("select cpr_vencto from cond_pagto").toString(), "N");
  EXPECT_EQ(valor("select cpr_desabilitado from cond_pagto").toString(), "N");

  // The deletion takes the terms with the condition.
  msgs().answer(ui::Yes);
  w->Excluir();
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from cond_pagto_prazos").toInt(), 0);

  QTest::keyClick(w, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
  esperaMensagem("(frmcadCondicoes) / Cadastro", 64, "Nome do form e Modulo");
  fecha(w);
}

TEST_P(Condicoes, TypedValuesThatAreNoNumbersAreRefusedAndNothingIsWritten) {
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  const struct {
    const char* caixa;
    const char* digitado;
    QString mensagem;
  } casos[] = {
      {"tdbValor", "12abc", "O valor de \"Valor\" não é um número válido."},
      {"tdbValor", "1,2,3", "O valor de \"Valor\" não é um número válido."},
      {"tdbValor", "123456789", "O valor de \"Valor\" passa do limite de 99.999.999,99."},
      {"tdbTaxaCar", "abc0,12", "O valor de \"Taxa\" não é um número válido."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    w->Limpar();
    cabecalho(w, "5");
    prazo(w, 30, "Prazo");
    auto* caixa = w->findChild<CaixaNumero*>(c.caixa);
    ASSERT_NE(caixa, nullptr);
    caixa->clear();
    QTest::keyClicks(caixa, c.digitado);
    w->Incluir();
    esperaMensagem(c.mensagem + "\n\rAcerte e tente novamente!", 48, "Consistência");
    EXPECT_EQ(caixa->text(), c.digitado);  // what was typed stays, to be corrected
    EXPECT_EQ(w->xaPrazos.size(), 1);
    EXPECT_EQ(valor("select count(*) from cond_pagto").toInt(), 0);
    EXPECT_EQ(valor("select count(*) from cond_pagto_prazos").toInt(), 0);
  }
  // The term box: an empty or refused term adds nothing and is told.
  w->Limpar();
  const struct {
    const char* digitado;
    QString mensagem;
  } termos[] = {
      {"", "Informe \"Prazo (Dias)\"."},
      {"3x", "O valor de \"Prazo (Dias)\" não é um número válido."},
      {"-5", "O valor de \"Prazo (Dias)\" não pode ser negativo."},
      {"10000", "O valor de \"Prazo (Dias)\" passa do limite de 9999."},
  };
  for (const auto& t : termos) {
    SCOPED_TRACE(t.digitado);
    w->tdbPrazoParc->clear();
    QTest::keyClicks(w->tdbPrazoParc, t.digitado);
    w->cmbCondicoes->setCurrentIndex(0);
    w->cmbCondicoes_Enter();
    esperaMensagem(t.mensagem + "\n\rAcerte e tente novamente!", 48, "Consistência");
    EXPECT_TRUE(w->xaPrazos.isEmpty());
  }
  w->tdbPrazoParc->setText("45");
  w->cmbCondicoes_Enter();
  semMensagem();
  ASSERT_EQ(w->xaPrazos.size(), 1);
  EXPECT_EQ(w->xaPrazos[0].prazo, 45);
  fecha(w);
}

TEST_P(Condicoes, TheKindListFollowsThePositionsOfTheParameters) {
  cnnBanco.Execute("update parametros set par_descricao = 'Cartão;1' where par_tabela = 6 and par_posicao = '16'");
  cnnBanco.Execute("update parametros set par_descricao = 'Prazo;3' where par_tabela = 6 and par_posicao = '14'");
  cnnBanco.Execute("update parametros set par_descricao = 'Sem posição' where par_tabela = 6 and par_posicao = '17'");
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->cmbCondicoes->count(), 3);
  EXPECT_EQ(w->cmbCondicoes->itemText(0), "Cartão");
  EXPECT_EQ(w->cmbCondicoes->itemText(1), "Recebido (caixa)");
  EXPECT_EQ(w->cmbCondicoes->itemText(2), "Prazo");
  EXPECT_EQ(w->cmbCondicoes->itemData(0).toInt(), 3);
  // With no kind chosen, Enter adds nothing.
  w->cmbCondicoes->setCurrentIndex(-1);
  w->tdbPrazoParc->setValor(5);
  w->cmbCondicoes_Enter();
  EXPECT_TRUE(w->xaPrazos.isEmpty());
  fecha(w);
}

TEST_P(Condicoes, ThePrintListsTheCompanysConditionsWithTermsTheConditionOnItsFirstLine) {
  relatoriotest::Janelas janelas;
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_apartir, "
                   "cpr_carencia) values (1, 1, 'TRINTA SESSENTA', '+', 2.5, 'P', 'Q')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 2, 'SEM PRAZOS')");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (2, 1, 'OUTRA EMPRESA')");
  for (const char* sql : {"insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) "
                          "values (1, 1, 1, 30, 50)",
                          "insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) "
                          "values (1, 1, 2, 60, 50)",
                          "insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela, cpr_prazo, cpr_perc) "
                          "values (2, 1, 1, 10, 100)"})
    cnnBanco.Execute(sql);
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  w->Limpar();
  w->descricao->setText("sem prazos");
  w->Procurar();  // the window's rows do not limit the print
  ASSERT_EQ(w->adoRSCadastro.RecordCount(), 1);
  janelas.mostradas = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(w, "Imprimir"));  // as the toolbar calls it
  semMensagem();
  ASSERT_EQ(janelas.mostradas, 1);
  const QString texto = janelas.paginas->pageText(0);
  EXPECT_EQ(texto.count("TRINTA SESSENTA"), 1);
  EXPECT_TRUE(texto.contains("Acréscimo de 2,50%"));
  EXPECT_TRUE(texto.contains("Do Pedido"));
  EXPECT_TRUE(texto.contains("Da Quinzena"));
  EXPECT_TRUE(texto.contains("60"));
  EXPECT_FALSE(texto.contains("SEM PRAZOS"));
  EXPECT_FALSE(texto.contains("OUTRA EMPRESA"));
  fecha(w);
}

// A condition saved with 20 and with 200 terms, then shown again by its description: counted by
// the delaying proxy (tests/support/rede/IdasEscala.h); on SQLite the same work, uncounted.
TEST_P(Condicoes, ACondicaoTakesTheSameRoundTripsWhateverItsTerms) {
  frmcadCondicoes* w = abreJanela();
  ASSERT_NE(w, nullptr);
  // Term i: i days, "Prazo" the even ones, "Cartão" the odd ones.
  const auto ultimo = [](int n) {
    return QVariantList{n, n - 1, 0.0, (n - 1) % 2 ? "000000003" : "000000001"};
  };
  int numero = 0;
  QHash<int, int> comTermos;  // terms -> the last condition saved with them
  testkit::ConfereEscalaNosMotores(
      "condição de pagamento gravada", cnnBanco,
      [&](int n) {
        w->Limpar();
        cabecalho(w, QString::number(++numero));
        w->descricao->setText(QStringLiteral("prazos nº %1").arg(numero));
        for (int i = 0; i < n; ++i) prazo(w, i, i % 2 ? "Cartão" : "Prazo");
      },
      [&](int n) {
        w->Incluir();
        semMensagem();
        const QList<QVariantList> p = prazos(numero);
        ASSERT_EQ(p.size(), n);
        EXPECT_EQ(p[0], (QVariantList{1, 0, 0.0, "000000001"}));
        EXPECT_EQ(p[n - 1], ultimo(n));
        comTermos[n] = numero;
      });
  testkit::ConfereEscalaNosMotores(
      "condição de pagamento mostrada", cnnBanco,
      [&](int n) {
        w->Limpar();
        w->descricao->setText(QStringLiteral("prazos nº %1").arg(comTermos.value(n)));
      },
      [&](int n) {
        w->Procurar();
        semMensagem();
        ASSERT_EQ(w->xaPrazos.size(), n);
        ASSERT_EQ(w->tdgParcelas->rowCount(), n);
        EXPECT_EQ(w->tdgParcelas->item(0, 2)->text(), "Prazo");
        EXPECT_EQ(w->tdgParcelas->item(n - 1, 0)->text(), QString::number(n - 1));
        EXPECT_EQ(w->tdgParcelas->item(n - 1, 2)->text(), "Cartão");
        EXPECT_EQ(w->xaPrazos[n - 1].condicao, "000000003");
      });
  fecha(w);
}

VESK_DB_SUITE(Condicoes);
