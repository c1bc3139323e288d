// The price-table register: numbers per company, the disabled flag read as "anything but N",
// the next number, the search and the deletion through its rule with the table's prices.

#include "ProdutosFixture.h"

#include "common/shell/Janelas.h"
#include "masterdata/produtos/TabPrecos.h"

using namespace produtostest;

namespace {

class TabPrecos : public ProdutosTest {
 protected:
  frmestTabPrecos* abre() { return abreJanela<frmestTabPrecos>("btnECTabPre", "frmestTabPrecos"); }
  QVariant coluna(const char* col, int emp, int codigo) {
    return valor(QString("select %1 from tab_precos where emp_codigo = ? and tab_codigo = ?").arg(col), {emp, codigo});
  }
};

}  // namespace

TEST_P(TabPrecos, AnEmptyCompanyOpensClearedAndOffersNumberOne) {
  tabela(2, 7, "OUTRA EMPRESA");
  frmestTabPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Tabelas de Preços - [Registros Atuais: 0]");
  w->ProximoNumero();
  EXPECT_EQ(w->chave->text(), "1");
  semMensagem();
}

TEST_P(TabPrecos, IncludesInUpperCaseRefusesADuplicateAndLetsAnotherCompanyUseTheNumber) {
  tabela(2, 3, "DA SEGUNDA");
  frmestTabPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  const struct {
    const char* numero;
    const char* descricao;
    const char* mensagem;
  } recusas[] = {{"0", "x", "Informe o número."}, {"", "x", "Informe o número."}, {"3", "   ", "Informe a descrição."}};
  for (const auto& r : recusas) {
    digita(w, r.numero, r.descricao);
    w->Incluir();
    esperaMensagem(r.mensagem, 64, "Consistência");
  }
  digita(w, "3", "varejo");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(coluna("tab_descr", 1, 3).toString(), "VAREJO");
  EXPECT_EQ(coluna("tab_desabilitado", 1, 3).toString(), "N");
  EXPECT_EQ(coluna("dat_alteracao", 1, 3).toDateTime().date(), QDate(2026, 3, 10));
  EXPECT_EQ(coluna("tab_descr", 2, 3).toString(), "DA SEGUNDA");
  digita(w, "3", "de novo");
  w->Incluir();
  esperaMensagem("Tabela já cadastrada.", 16, "Inclusão Tabela tab_precos");
  digita(w, "9", "nenhuma");
  w->Atualiza();
  esperaMensagem("Tabela não cadastrada.", 16, "Atualiza Tabela tab_precos");
}

TEST_P(TabPrecos, AnEmptyOrUnknownFlagShowsDisabledAndIsStoredAsS) {
  for (const QVariant& flag : {QVariant(), QVariant(""), QVariant("X")}) {
    SCOPED_TRACE(flag.toString().toStdString());
    cnnBanco.Execute("delete from tab_precos");
    tabela(1, 1, "BALCAO", flag);
    frmestTabPrecos* w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->chkDesab->checkState(), Qt::Checked);
    w->Atualiza();
    semMensagem();
    EXPECT_EQ(coluna("tab_desabilitado", 1, 1).toString(), "S");
    fecha(w);
  }
}

TEST_P(TabPrecos, SearchesByAPieceOfTheDescription) {
  tabela(1, 1, "BALCAO");
  tabela(1, 2, "ATACADO");
  tabela(1, 3, "BALCAO ESPECIAL");
  frmestTabPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  Janelas::LimpaCampos(w);
  w->descricao->setText("balc");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
  w->descricao->setText("nada");
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela tab_precos");
  EXPECT_EQ(w->windowTitle(), "Cadastro de Tabelas de Preços - [Registros Atuais: 0]");
  EXPECT_EQ(w->descricao->text(), "nada");
}

TEST_P(TabPrecos, DeletesWithItsPricesOnlyWhenTheUserAgrees) {
  tabela(1, 1, "BALCAO");
  produto("A1", "PRODUTO");
  cnnBanco.Execute("insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'A1', 1, 5)");
  frmestTabPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().reset();
  msgs().answer(ui::Yes);  // the confirmation
  msgs().answer(ui::No);   // the prices question
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Existe(m) preço(s) cadastrado(s) nessa tabela! Exclui a tabela e todos os seus preços?");
  EXPECT_EQ(valor("select count(*) from precos").toInt(), 1);
  EXPECT_EQ(valor("select count(*) from tab_precos").toInt(), 1);
  msgs().reset();
  msgs().answer(ui::Yes);
  msgs().answer(ui::Yes);
  w->Excluir();
  EXPECT_EQ(valor("select count(*) from precos").toInt(), 0);
  EXPECT_EQ(valor("select count(*) from tab_precos").toInt(), 0);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Tabelas de Preços - [Registros Atuais: 0]");
  EXPECT_TRUE(w->chave->text().isEmpty());
}

TEST_P(TabPrecos, ARefusedDeletionNamesTheOrderOrCommission) {
  tabela(1, 4, "PRAZO");
  cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, tab_codigo) values (1, 1, 1, '0', 4)");
  frmestTabPrecos* w = abre();
  ASSERT_NE(w, nullptr);
  msgs().reset();
  msgs().answer(ui::Yes);
  msgs().answerAll();
  w->Excluir();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[1].text, "Existe(m) pedidos para essa tabela! Exclusão não permitida!");
  EXPECT_EQ(valor("select count(*) from tab_precos").toInt(), 1);
}

VESK_DB_SUITE(TabPrecos);
