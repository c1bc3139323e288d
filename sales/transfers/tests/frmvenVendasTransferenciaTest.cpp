// The product transfer window driven as a user would: reader and manual entry by keys, the
// party choosing the nature by state, the grid's Delete, finishing with its header, the search
// of a stored transfer, closing with an unfinished transfer, and the load's refusal.

#include "sales/transfers/frmVendasTransferencia.h"
#include "sales/transfers/frmvenVendasTransferencia.h"

#include "sales/tests/GradeNaTela.h"
#include "sales/tests/TelaVendaBase.h"

#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

template <class Janela>
class TransfTelaBase : public telavendatest::TelaVendaBase<Janela> {
 protected:
  using Base = telavendatest::TelaVendaBase<Janela>;
  using Base::abre;
  using Base::exec;
  using Base::parametro;
  using Base::preco;
  void SetUp() override {
    Base::SetUp();
    if (this->IsSkipped() || this->HasFailure()) return;
    exec("update empresa set emp_uf = 'SP' where emp_codigo = 1");
    parametro(6, "110", "N");
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5102', '1', 'VENDA', 1, 'N')");
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '5152', '', 'TRANSF. A/B', 1, 'N')");
    exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) values (1, '6102', '1', 'FORA', 1, 'N')");
    exec("insert into clifor (cf_docto, cf_nome, cf_ufent, cf_status) values ('11122233344', 'LOJA SUL', 'SP', 2)");
    exec("insert into clifor (cf_docto, cf_nome, cf_ufent, cf_status) values ('55566677788', 'LOJA RIO', 'RJ', 2)");
    exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num) values ('11122233344', 1, 1, 7, 1)");
    exec("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num) values ('55566677788', 1, 1, 7, 1)");
    for (const char* p : {"P1", "P2"}) {
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values (?, ?, 'P')",
                       {QString(p), QString("DIPIRONA ") + p});
      cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_ultcusme)"
                       " values (1, 1, ?, 10, 3.5)",
                       {QString(p)});
      preco(p, "9,90", "0");
    }
  }
  Janela* abreComParte(const char* docto = "11122233344") {
    auto* w = abre();
    EXPECT_FALSE(w->Recusada());
    w->show();
    w->ucsCliFor->setDocto(QString::fromUtf8(docto));
    return w;
  }
  void digita(QWidget* campo, const QString& texto) {
    campo->setFocus();
    if (auto* l = qobject_cast<QLineEdit*>(campo)) l->clear();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Return);
  }
  QString estoque(const char* p) {
    db::Recordset rs;
    rs.Open("select prod_estatual from produtos_detalhe where prod_codigo = ?", cnnBanco, db::Mode::Static, {QString(p)});
    return rs.Eof() ? "-" : vb::Currency::parse(rs.value(0).toString()).toString();
  }
  // The lines' grid on a cashier's screen: a product of a 13-digit bar code and a description of
  // the stored width, recorded through the window's own entry.
  void confereGradeNaTela(const std::function<void(Janela*)>& inclui) {
    const QString codigo = QString::fromLatin1(telavendatest::kCodigoBarras);
    cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo) values (?, ?, 'P')",
                     {codigo, telavendatest::DescricaoMaisLonga()});
    cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_ultcusme, prod_cusme)"
                     " values (1, 1, ?, 100000, 12345.67, 12345.67)",
                     {codigo});
    preco(codigo, "12.345,67", "0");
    auto* w = abre();
    ASSERT_FALSE(w->Recusada());
    telavendatest::AbreNaTela(w);
    if (this->IsSkipped() || this->HasFatalFailure()) return;
    w->ucsCliFor->setDocto(QStringLiteral("11122233344"));
    inclui(w);
    ASSERT_EQ(w->grdTransferencia->RowCount(), 1);
    EXPECT_EQ(w->grdTransferencia->Celula(1, 1).toString(), codigo);
    telavendatest::ConfereColunas(w->grdTransferencia, 1, 2, qPrintable(w->objectName()));
  }
  QStringList linhas() {
    db::Recordset rs;
    rs.Open("select ped_numero, ped_compl, prod_codigo, item_qtde, item_subtotal from pedidos_itens order by ped_numero, "
            "item_numero",
            cnnBanco, db::Mode::Static, {});
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList v;
      for (int i = 0; i < 5; ++i)
        v << (i >= 3 ? vb::Currency::parse(rs.value(i).toString()).toString() : rs.value(i).toString());
      r << v.join('|');
    }
    return r;
  }
};

class TransfTela : public TransfTelaBase<frmvenVendasTransferencia> {};

TEST_P(TransfTela, ParteEscolheVendedorCondicaoENaturezaPeloEstado) {
  parametro(6, "12", "5152;");
  auto* w = abreComParte();
  EXPECT_EQ(w->tdbVend->text(), "7");
  EXPECT_EQ(w->cmbCondicoes->currentText(), "A VISTA");
  EXPECT_EQ(w->cmbNatOperacao->currentText(), "(5152)   TRANSF. A/B");
  w->ucsCliFor->setDocto("55566677788");  // another state: 6/"13" absent, default 6102/1
  EXPECT_EQ(w->cmbNatOperacao->currentText(), "(6102/1)   FORA");
}

// Another state's nature is the code and complement of the fallback, not the first entry of
// its code.
TEST_P(TransfTela, NaturezaDoOutroEstadoPeloCodigoEComplemento) {
  exec("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_tipo, no_desabilitado) "
       "values (1, '6102', ' ', 'FORA SEM', 1, 'N')");
  parametro(6, "12", "5152;");
  auto* w = abreComParte();
  w->ucsCliFor->setDocto("55566677788");
  EXPECT_EQ(w->cmbNatOperacao->currentText(), "(6102/1)   FORA");
}

TEST_P(TransfTela, LeitorGravaACadaEnterEMesmoProdutoSomaNaLinha) {
  auto* w = abreComParte();
  digita(w->tdbCodigo, "P1");
  digita(w->tdbCodigo, "P1");
  digita(w->tdbCodigo, "P2");
  EXPECT_EQ(linhas(), QStringList({"1|1|P1|2|7", "1|1|P2|1|3,5"}));
  EXPECT_EQ(estoque("P1"), "8");
  EXPECT_EQ(w->tdbNPedido->valor().toInt(), 1);
  EXPECT_EQ(w->lblTotal->text(), "Total: R$ 10,50");
  EXPECT_EQ(w->grdTransferencia->RowCount(), 2);
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());
  EXPECT_TRUE(w->blnTransfPendente);
}

TEST_P(TransfTela, ManualGravaSoAposEnterNaQuantidadeComUmaUnidade) {
  auto* w = abreComParte();
  // On its round, as a person clicks it (the option stretches across a wide window).
  QTest::mouseClick(w->optManual, Qt::LeftButton, {}, QPoint(8, w->optManual->height() / 2));
  ASSERT_TRUE(w->optManual->isChecked());
  digita(w->tdbCodigo, "P1");
  EXPECT_TRUE(linhas().isEmpty());
  EXPECT_EQ(w->tdbDescricao->text(), "DIPIRONA P1");
  digita(w->tdbQtd, "5");
  EXPECT_EQ(linhas(), QStringList({"1|1|P1|1|3,5"}));
  EXPECT_EQ(estoque("P1"), "9");
}

TEST_P(TransfTela, DeleteNaGradeDevolveEstoqueEZeraTotal) {
  auto* w = abreComParte();
  digita(w->tdbCodigo, "P1");
  digita(w->tdbCodigo, "P1");
  ASSERT_EQ(estoque("P1"), "8");
  w->grdTransferencia->setFocus();
  w->grdTransferencia->MoveFirst();
  QTest::keyClick(w->grdTransferencia, Qt::Key_Delete);
  EXPECT_TRUE(linhas().isEmpty());
  EXPECT_EQ(estoque("P1"), "10");
  EXPECT_EQ(w->lblTotal->text(), "Total: R$ 0,00");
  EXPECT_EQ(w->grdTransferencia->RowCount(), 0);
}

TEST_P(TransfTela, FinalizarGravaCabecalhoDaNaturezaEEncerra) {
  auto* w = abreComParte();
  w->cmbNatOperacao->setCurrentIndex(1);  // (5152)   TRANSF. A/B
  digita(w->tdbCodigo, "P1");
  digita(w->tdbCodigo, "P2");
  testkit::messages().answer(7);  // no receipt
  testkit::messages().answer(1);
  w->BTN_Finalizar_Click();
  ASSERT_EQ(testkit::messages().shown.size(), 2);
  EXPECT_EQ(testkit::messages().shown[0].text, "Imprime o Comprovante?");
  EXPECT_EQ(testkit::messages().shown[1].text, "Transferência feita com sucesso!!!");
  db::Recordset rs;
  rs.Open("select * from pedidos", cnnBanco, db::Mode::Static, {});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value("ped_numero").toInt(), 1);
  EXPECT_EQ(rs.value("ped_natoper").toString().trimmed(), "5152");
  EXPECT_EQ(rs.value("ped_nocomp").toString().trimmed(), "");
  EXPECT_EQ(vb::Currency::parse(rs.value("ped_total").toString()).toString(), "7");
  EXPECT_EQ(rs.value("ped_status").toInt(), 2);
  EXPECT_EQ(rs.value("cf_docto").toString(), "11122233344");
  EXPECT_FALSE(w->blnTransfPendente);
  EXPECT_EQ(w->tdbNPedido->valor().toInt(), 0);

  testkit::messages().reset();
  testkit::messages().answer(1);
  w->Excluir();  // the screen was cleared: number 0 has no header
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.startsWith("Nenhum registro selecionado!"));

  testkit::messages().reset();
  w->tdbNPedido->setTexto("1");
  w->Procurar();
  EXPECT_EQ(w->grdTransferencia->RowCount(), 2);
  EXPECT_EQ(w->lblTotal->text(), "Total: R$ 7,00");
  EXPECT_EQ(w->cmbNatOperacao->currentText(), "(5152)   TRANSF. A/B");
  EXPECT_EQ(w->ucsCliFor->Docto(), "11122233344");
}

TEST_P(TransfTela, FecharSemFinalizarPerguntaEDescartaTudo) {
  auto* w = abreComParte();
  digita(w->tdbCodigo, "P1");
  digita(w->tdbCodigo, "P2");
  testkit::messages().answer(7);
  w->close();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(linhas().size(), 2);
  testkit::messages().answer(6);
  w->close();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(linhas().isEmpty());
  EXPECT_EQ(estoque("P1"), "10");
  EXPECT_EQ(estoque("P2"), "10");
}

TEST_P(TransfTela, F7SemNumeroRecusaELimparGuardaDataComplementoEModo) {
  auto* w = abreComParte();
  w->tdbComplemento->setText("2");
  w->tdbData->setData(QDate(2026, 2, 1));
  w->optManual->setChecked(true);
  w->tdbQtd->setValor(4);
  w->Limpar();
  EXPECT_EQ(w->tdbQtd->valorOuZero().toString(), "4");
  EXPECT_EQ(w->tdbNPedido->valor().toInt(), 0);
  EXPECT_EQ(w->tdbComplemento->text(), "2");
  EXPECT_EQ(w->tdbData->data(), QDate(2026, 2, 1));
  EXPECT_TRUE(w->optManual->isChecked());
  EXPECT_TRUE(w->ucsCliFor->Docto().isEmpty());
  EXPECT_EQ(w->lblTotal->text(), "Total: R$ 0,00");
  w->tdbNPedido->setTexto("");
  testkit::messages().reset();
  testkit::messages().answer(1);
  QTest::keyClick(w->tdbCodigo, Qt::Key_F7);
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Para fazer uma pesquisa é necessário ter pelo menos o Número do Pedido!!!");
}

TEST_P(TransfTela, SemVendedorRecusaACarga) {
  exec("delete from colaboradores");
  testkit::messages().answer(1);
  auto* w = abre();
  EXPECT_TRUE(w->Recusada());
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Não há nenhum vendedor cadastrado para essa empresa!");
}

TEST_P(TransfTela, GradeMostraCodigoDeBarrasETodasAsColunasNaTela) {
  confereGradeNaTela([this](frmvenVendasTransferencia* w) {
    digita(w->tdbCodigo, QString::fromLatin1(telavendatest::kCodigoBarras));
  });
}

VESK_DB_SUITE(TransfTela);

class TransfSimples : public TransfTelaBase<frmVendasTransferencia> {};

TEST_P(TransfSimples, CadaLinhaGravaCabecalhoQueSegueAsLinhasSemMexerNoEstoque) {
  exec("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('7891', 'SORO', 'P')");
  exec("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_estatual, prod_cusme) values (1, 1, '7891', 4, 1.2)");
  preco("7891", "2,50", "0");
  auto* w = abreComParte();
  w->cmbNatOperacao->setCurrentIndex(1);  // (5152)   TRANSF. A/B
  w->tdbNPedido->setTexto("500");
  w->tdbData->setData(QDate(2026, 3, 9));
  digita(w->tdbCodProd, "789");  // one product: code, description and price filled
  EXPECT_EQ(w->tdbCodProd->text(), "7891");
  EXPECT_EQ(w->tdbPreco->text(), "2,50");
  w->tdbQtd->setValor(3);
  w->Incluir();
  w->tdbCodProd->setText("7891");
  w->tdbDescricao->setText("SORO");
  w->tdbPreco->setText("2,50");
  w->tdbQtd->setValor(5);
  testkit::messages().answer(1);  // 5 above a stock of 4: warned, recorded all the same
  w->Incluir();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Produto 7891 abaixo do estoque!\n\rQuantidade de estoque atual é.: 4");
  EXPECT_EQ(linhas(), QStringList({"500|1|7891|8|20"}));
  EXPECT_EQ(estoque("7891"), "4");
  db::Recordset rs;
  rs.Open("select ped_total, ped_natoper, ped_nocomp, ped_status, prod_cusme from pedidos a, pedidos_itens b"
          " where a.ped_numero = b.ped_numero",
          cnnBanco, db::Mode::Static, {});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(vb::Currency::parse(rs.value(0).toString()).toString(), "20");
  EXPECT_EQ(rs.value(1).toString().trimmed(), "5152");
  EXPECT_EQ(rs.value(2).toString().trimmed(), "");
  EXPECT_EQ(rs.value(3).toInt(), 2);
  EXPECT_EQ(vb::Currency::parse(rs.value(4).toString()).toString(), "1,2");
  EXPECT_EQ(w->lblTotal->text(), "Total: R$ 20,00");
  testkit::messages().reset();
  testkit::messages().answer(1);
  w->Excluir();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.startsWith("Esse pedido já foi confirmado"));
}

TEST_P(TransfSimples, GradeMostraCodigoDeBarrasETodasAsColunasNaTela) {
  confereGradeNaTela([](frmVendasTransferencia* w) {
    w->cmbNatOperacao->setCurrentIndex(1);
    w->tdbNPedido->setTexto("500");
    w->tdbData->setData(QDate(2026, 3, 9));
    w->tdbCodProd->setText(QString::fromLatin1(telavendatest::kCodigoBarras));
    w->tdbDescricao->setText(telavendatest::DescricaoMaisLonga());
    w->tdbPreco->setText("12.345,67");
    w->tdbQtd->setValor(999);
    w->Incluir();
  });
}

TEST_P(TransfSimples, ApagarNaGradeRemoveALinhaEnganadaSemMexerNoEstoque) {
  auto* w = abreComParte();
  w->cmbNatOperacao->setCurrentIndex(1);
  w->tdbNPedido->setTexto("501");
  w->tdbData->setData(QDate(2026, 3, 9));
  for (const char* p : {"P1", "P2"}) {
    w->tdbCodProd->setText(p);
    w->tdbDescricao->setText(QStringLiteral("DIPIRONA %1").arg(p));
    w->tdbPreco->setText("2,50");
    w->tdbQtd->setValor(2);
    w->Incluir();
  }
  ASSERT_EQ(linhas(), QStringList({"501|1|P1|2|5", "501|1|P2|2|5"}));
  w->grdTransferencia->setFocus();
  w->grdTransferencia->MoveLast();
  QTest::keyClick(w->grdTransferencia, Qt::Key_Delete);
  EXPECT_EQ(linhas(), QStringList({"501|1|P1|2|5"}));
  EXPECT_EQ(w->grdTransferencia->RowCount(), 1);
  EXPECT_EQ(estoque("P2"), "10");
  EXPECT_TRUE(testkit::messages().shown.isEmpty());
}

VESK_DB_SUITE(TransfSimples);

}  // namespace
