#include "authorisers/farmaciapopular/frmSngpcVendas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Layout.h"
#include "common/shell/frmMenu.h"
#include "platform/ui/Messages.h"
#include "tests/support/kit/Session.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class SngpcVendas : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    if (!Menu::Barra().band("bndJanelas")) {
      Layout::FerramentasComuns(Menu::Barra());
      Layout::BandasJanelasEmpresasAjuda(Menu::Barra());
    }
    // Code lists long enough for the default positions (3, 47, 25).
    int seq = 100;
    for (const auto& [tipo, n] : {std::pair{1, 2}, std::pair{2, 2}, std::pair{4, 2}, std::pair{5, 27}, std::pair{9, 4}, std::pair{10, 48}})
      for (int i = 0; i < n; ++i)
        cnnBanco.Execute("insert into sngpc_tabelas (tab_seq, tab_tipo, tab_codigo, tab_descricao) values (?, ?, ?, ?)",
                         {++seq, tipo, QString::number(i).rightJustified(2, '0'), QStringLiteral("ITEM %1").arg(i)});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (11, '01', 'GERAL', '10/01/2026')");
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_registro_ms) values ('C1', 'CLONAZEPAM 2MG', 'P', '1234500990017')");
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao) values (1, 1, 'C1', 'A')");
  }
  void preenche(frmSngpcVendas& j, const char* data) {
    j.tdbNumDocto->setText("MG123");
    j.tdbNome->setText("maria da silva");
    j.tdbData->setText(QString::fromLatin1(data));
    j.tdbCRM->setText("123456");
    j.tdbMedico->setText("ana ferreira");
    j.tdbNumReceita->setText("R1");
    j.tdbDataReceita->setText("09/01/2026");
    j.cmbTipoRec->setCurrentIndex(0);
    j.tdbCodigo->setText("C1");
    ASSERT_TRUE(j.leprodutos());
    j.tdbQtde->setText("2");
    j.tdbLote->setText("LOTE-DA-VENDA-20CHAR");  // the sale hands the batch in whole
  }
  int conta(const char* onde = "1 = 1") {
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, QStringLiteral("select count(*) from sngpc_vendas where ") + onde, cnnBanco, 1));
    return rs.value(0).toInt();
  }
  void linha(int seq, const QDate& data, const char* status) {
    cnnBanco.Execute("insert into sngpc_vendas (emp_codigo, est_codigo, ven_seq, ven_tp_receita, ven_num_not, ven_presc_dt, ven_presc_nome, "
                     "ven_presc_numero, ven_presc_cp, ven_presc_uf, ven_uso, ven_comp_td, ven_comp_oe, ven_comp_docto, ven_comp_nome, "
                     "ven_comp_uf, prod_codigo, ven_med_qtde, ven_med_lote, ven_data, ven_status, ven_ms) "
                     "values (1, 1, ?, 101, 'R', ?, 'DR', '1', 105, 108, 103, 137, 141, 'D', 'NOME', 108, 'C1', 1, 'L', ?, ?, 'M')",
                     {seq, QDateTime(data, QTime(0, 0)), QDateTime(data, QTime(0, 0)), QString::fromLatin1(status)});
  }
};

TEST_P(SngpcVendas, IncluiDentroDaTransacaoDaVenda) {
  linha(7, QDate(2026, 1, 12), "I");  // rows of any status count for the numbering
  cnnBanco.BeginTrans();
  {
    frmSngpcVendas j;
    j.show();
    EXPECT_EQ(j.cmbUfComp->currentIndex(), 25);
    EXPECT_EQ(j.cmbOrgExp->currentIndex(), 47);
    msgs().answerAll();
    // on the interface date: refused before the field checks
    j.tdbData->setText("10/01/2026");
    j.Incluir();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, "Este lançamento não pode ser incluido, Já foi feito a interface com a data anterior.");
    preenche(j, "11/01/2026");
    j.tdbQtde->setText("0");
    j.Incluir();
    EXPECT_EQ(msgs().shown.last().text, "A quantidade de produtos não pode estar em branco.");
    j.tdbQtde->setText("2");
    j.Incluir();
    EXPECT_EQ(msgs().shown.size(), 2);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.result(), QDialog::Accepted);
  }
  db::Recordset rs;
  ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select ven_seq, ven_comp_nome, ven_presc_nome, ven_med_lote, ven_status, ven_ms, ven_comp_uf "
                                         "from sngpc_vendas where ven_status = 'F'", cnnBanco, 1));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.value(0).toInt(), 8);
  EXPECT_EQ(rs.value(1).toString(), "MARIA DA SILVA");
  EXPECT_EQ(rs.value(2).toString(), "ANA FERREIRA");
  EXPECT_EQ(rs.value(3).toString(), "LOTE-DA-VENDA-20CHAR");
  EXPECT_EQ(rs.value(5).toString(), "1234500990017");
  EXPECT_EQ(rs.value(6).toInt(), 101 + 2 + 2 + 2 + 25);  // tab_seq of the 26th state, not its code
  rs.Close();
  // the sale rolls back: the record goes with it
  cnnBanco.RollbackTrans();
  EXPECT_EQ(conta(), 1);
}

TEST_P(SngpcVendas, AlteraEExcluiEmVoltaDaDataDeInterface) {
  linha(1, QDate(2026, 1, 10), "F");
  linha(2, QDate(2026, 1, 11), "I");
  cnnBanco.BeginTrans();
  {
    frmSngpcVendas j;
    j.show();
    msgs().answerAll();
    j.Limpar();
    j.tdbData->clear();
    j.Procurar();  // every criterion empty: both statuses
    ASSERT_EQ(j.rs.RecordCount(), 2);
    j.Primeiro();
    ASSERT_EQ(j.sequencia, "1");
    j.Atualiza();
    EXPECT_EQ(msgs().shown.last().text, "Este lançamento não pode ser alterado, Já foi feito a interface para a venda deste medicamento.");
    j.Excluir();
    EXPECT_EQ(msgs().shown.last().text, "Este lançamento não pode ser excluido, Já foi feito a interface para esta Rezeza.");
    j.Ultimo();
    ASSERT_EQ(j.sequencia, "2");
    j.Atualiza();  // an incomplete row is stored as finished
    EXPECT_EQ(conta("ven_seq = 2 and ven_status = 'F'"), 1);
    msgs().answerAll(false);
    msgs().answer(ui::No);
    j.Excluir();
    EXPECT_EQ(msgs().shown.last().style, 292);
    EXPECT_EQ(conta(), 2);
    msgs().answer(ui::Yes);
    j.Excluir();
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(conta("ven_seq = 1"), 1);
  }
  cnnBanco.RollbackTrans();
  EXPECT_EQ(conta("ven_status = 'I'"), 1);
}

VESK_DB_SUITE(SngpcVendas);

}  // namespace
