// The shortage register: a request saved with the time of saving, the duplicate of the same
// second, a bought row refused for change and deleted, the search by day, the list to PDF.

#include "sales/transfers/frmvenFaltas.h"

#include "sales/tests/TelaVendaBase.h"

#include "common/relatorio/tests/Janelas.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/main/PdfText.h"
#include "tests/support/main/ScriptedMessages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class FaltasTela : public telavendatest::TelaVendaBase<frmvenFaltas> {
 protected:
  void SetUp() override {
    TelaVendaBase::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("insert into clifor (cf_docto, cf_nome, cf_status) values ('11122233344', 'MARIA', 2)");
    exec("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('AB1', 'AMOXICILINA', 'P')");
    exec("insert into produtos (prod_codigo, prod_descr, prod_tipo) values ('AB2', 'AZITROMICINA', 'P')");
  }
  void preenche(frmvenFaltas* w, const char* produto, const char* obs = "") {
    w->ucsCliFor->setDocto("11122233344");
    w->cmbColab->setCurrentIndex(0);
    w->cmbColab_Click();
    w->tdbCodigo->setText(QString::fromUtf8(produto));
    w->tdbQtde->setValor(2.5);
    w->tdbData->setData(QDate(2026, 3, 9));
    w->tdbObs->setText(QString::fromUtf8(obs));
  }
  QStringList faltas() {
    db::Recordset rs;
    rs.Open("select cf_docto, col_codigo, prod_codigo, fal_datahora, fal_prevista, fal_qtde, fal_obs, fal_status from faltas"
            " order by id",
            cnnBanco, db::Mode::Static, {});
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList v;
      for (int i = 0; i < rs.fieldCount(); ++i) {
        const QVariant x = rs.value(i);
        if (x.isNull()) v << "-";
        else if (i == 3) v << x.toDateTime().toString("dd/MM/yyyy HH:mm:ss");
        else if (i == 5) v << vb::Currency::parse(x.toString()).toString();
        else v << x.toString();
      }
      r << v.join('|');
    }
    return r;
  }
};

TEST_P(FaltasTela, IncluiRecusaDuplicataDoMesmoSegundoEAceitaOSeguinte) {
  auto* w = abre();
  EXPECT_EQ(w->windowTitle(), "Lançamento de Faltas - [Registros Atuais: 0]");
  preenche(w, "ab1");
  w->Incluir();
  EXPECT_EQ(faltas(), QStringList({"11122233344|7|AB1|09/03/2026 10:00:00|-|2,5|-|N"}));
  EXPECT_EQ(w->windowTitle(), "Lançamento de Faltas - [Registros Atuais: 1]");
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());

  preenche(w, "AB2");  // another product, same customer, seller and second
  testkit::messages().answer(1);
  w->Incluir();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Lançamento já cadastrado.");
  relogio->advance(1000);
  w->Incluir();
  EXPECT_EQ(faltas().size(), 2);
}

TEST_P(FaltasTela, ChecagensNaOrdemSemGravar) {
  auto* w = abre();
  struct Caso {
    std::function<void()> estraga;
    const char* texto;
  } casos[] = {
      {[&] { w->tdbCodigo->clear(); }, "Informe Código do Produto"},
      {[&] { w->tdbCodigo->setText("XX"); }, "Produto não cadastrado!"},
      {[&] { w->ucsCliFor->Limpa(); }, "Você deve escolhe um cliente."},
      {[&] { w->cmbColab->setCurrentIndex(-1); }, "Você deve selecionar um Vendedor."},
      {[&] { w->tdbQtde->setValor(0); }, "Você deve digita a quantidade de produtos."},
      {[&] { w->tdbData->setData(QVariant()); }, "Você deve digita a data de lançamento."},
  };
  for (const Caso& c : casos) {
    testkit::messages().reset();
    preenche(w, "AB1");
    c.estraga();
    testkit::messages().answer(1);
    w->Incluir();
    ASSERT_EQ(testkit::messages().shown.size(), 1) << c.texto;
    EXPECT_EQ(testkit::messages().shown[0].text, QString::fromUtf8(c.texto));
  }
  EXPECT_TRUE(faltas().isEmpty());
}

TEST_P(FaltasTela, CompradoNaoAlteraMasExclui) {
  exec("insert into faltas (emp_codigo, est_codigo, col_codigo, cf_docto, prod_codigo, fal_datahora, fal_qtde, fal_status,"
       " comp_numero, comp_compl) values (1, 1, 7, '999.999.999-99', 'AB1', '2026-03-01 09:00:00', 1, 'S', 55, 'A')");
  auto* w = abre();
  EXPECT_EQ(w->fraStatus->title(), "Produto Já Comprado");
  EXPECT_EQ(w->tdbNumero->text(), "55");
  EXPECT_TRUE(w->ucsCliFor->Docto().isEmpty());  // the anonymous customer shows none
  EXPECT_EQ(w->tdbDescricao->text(), "AMOXICILINA");
  testkit::messages().answer(1);
  w->Atualiza();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_EQ(testkit::messages().shown[0].text, "Lançamento não pode ser alterado, pois o produto já foi comprado!");
  testkit::messages().answer(6);
  w->Excluir();
  EXPECT_TRUE(faltas().isEmpty());
  EXPECT_EQ(w->windowTitle(), "Lançamento de Faltas - [Registros Atuais: 0]");
}

TEST_P(FaltasTela, ProcuraPeloDiaInteiroEListaEmPdf) {
  exec("insert into faltas (emp_codigo, est_codigo, col_codigo, cf_docto, prod_codigo, fal_datahora, fal_qtde, fal_obs,"
       " fal_status) values (1, 1, 7, '11122233344', 'AB2', '2026-03-09 23:59:30', 3, 'LIGAR', 'N')");
  exec("insert into faltas (emp_codigo, est_codigo, col_codigo, cf_docto, prod_codigo, fal_datahora, fal_qtde, fal_status)"
       " values (1, 1, 7, '11122233344', 'AB1', '2026-03-09 00:00:00', 1, 'N')");
  exec("insert into faltas (emp_codigo, est_codigo, col_codigo, cf_docto, prod_codigo, fal_datahora, fal_qtde, fal_status)"
       " values (1, 1, 7, '11122233344', 'AB1', '2026-03-10 00:00:00', 1, 'N')");
  exec("insert into faltas (emp_codigo, est_codigo, col_codigo, cf_docto, prod_codigo, fal_datahora, fal_qtde, fal_status)"
       " values (1, 2, 7, '11122233344', 'AB1', '2026-03-09 12:00:00', 1, 'N')");
  auto* w = abre();
  w->Limpar();
  w->tdbData->setData(QDate(2026, 3, 9));
  w->Procurar();
  EXPECT_EQ(w->windowTitle(), "Lançamento de Faltas - [Registros Atuais: 2]");
  EXPECT_EQ(w->tdbCodigo->text(), "AB1");  // ordered by product

  relatoriotest::Janelas janelas;
  w->Imprimir();
  ASSERT_TRUE(janelas.paginas);
  QTemporaryDir pasta;
  const QStringList linhas = reporttest::allLines(reporttest::pdfPages(*janelas.paginas, pasta, "faltas.pdf"));
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_TRUE(linhas.first().startsWith("Lançamentos de Faltas")) << linhas.join('\n').toStdString();
  EXPECT_TRUE(linhas.contains("Docto Vendedor Cód Produto Data Previsão Qtde Observação"));
  EXPECT_TRUE(linhas.contains("11122233344 7 AB1 09/03/2026 1")) << linhas.join('\n').toStdString();
  EXPECT_TRUE(linhas.contains("11122233344 7 AB2 09/03/2026 3 LIGAR")) << linhas.join('\n').toStdString();
}

TEST_P(FaltasTela, ProcuraQueFalhaAvisaRegistraELimpa) {
  auto* w = abre();
  // A database of an older version, without the remark column.
  exec("alter table faltas drop column fal_obs");
  exec("insert into faltas (emp_codigo, est_codigo, col_codigo, cf_docto, prod_codigo, fal_datahora, fal_qtde, fal_status)"
       " values (1, 1, 7, '11122233344', 'AB1', '2026-03-09 10:00:00', 1, 'N')");
  w->Limpar();
  w->tdbCodigo->setText("AB1");
  testkit::messages().answer(1);
  w->Procurar();
  ASSERT_EQ(testkit::messages().shown.size(), 1);
  EXPECT_TRUE(testkit::messages().shown[0].text.startsWith(
      "As informações para procura não são válidas.\n\rAcerte e tente novamente!\n\r"))
      << testkit::messages().shown[0].text.toStdString();
  EXPECT_EQ(testkit::messages().shown[0].style, 16);
  EXPECT_EQ(testkit::messages().shown[0].title, "Lançamento de Faltas");
  EXPECT_TRUE(w->tdbCodigo->text().isEmpty());  // cleared
  const QString log = root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log");
  EXPECT_TRUE(log.contains("frmvenFaltas.procurar")) << log.toStdString();
}

VESK_DB_SUITE(FaltasTela);

}  // namespace
