// The master-data report windows opened by their tools: their rows, read back from the
// preview's PDF, against the test's own SQL over fixture registers.

#include "CadastroFixture.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/tests/Janelas.h"
#include "platform/db/Recordset.h"
#include "reports/cadastros/JanelasCadastros.h"
#include "tests/support/main/PdfText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using cadastrotest::CadastroTest;

class RelatoriosCadastros : public CadastroTest {
 protected:
  // The detail lines of every page of the last preview: the lines between the headings and
  // the footer.
  QStringList linhasDetalhe(const report::Document& doc, const QString& cabecalho, const QString& rodape) {
    QTemporaryDir dir;
    QStringList out;
    for (const QStringList& p : reporttest::pdfPages(doc, dir)) {
      const int i = int(p.indexOf(cabecalho));
      EXPECT_GE(i, 0) << p.join(u'\n').toStdString();
      for (int j = i + 1; j < p.size() && !p[j].startsWith(rodape); ++j) out << p[j];
    }
    return out;
  }
  // The rows of a query of the test's own: each row's first `n` columns as the line the
  // report prints, and the rest as its sort key.
  QList<QPair<QString, QString>> linhasSql(const QString& sql, int n) {
    db::Recordset rs;
    EXPECT_TRUE(FuncoesDiv::abretabela(rs, sql, cnnBanco, 1)) << sql.toStdString();
    QList<QPair<QString, QString>> out;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList linha, chave;
      for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString t = rs.value(i).toString().trimmed();
        if (i >= n) chave << t;
        else if (!t.isEmpty()) linha << t;
      }
      out.append({linha.join(u' '), chave.join(u'|')});
    }
    return out;
  }
};

TEST_P(RelatoriosCadastros, ProductsByTaxCodeFollowTheFilterAndTheOrderBoxes) {
  for (const char* s :
       {"insert into produtos (prod_codigo, prod_descr) values ('P1', 'DIPIRONA')",
        "insert into produtos (prod_codigo, prod_descr) values ('P2', 'AAS')",
        "insert into produtos (prod_codigo, prod_descr) values ('P3', 'SEM DETALHE')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, 1, 'MEDICAMENTOS')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, 2, 'BELEZA')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (2, 1, 'REMEDIOS')",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_ecf) values (1, 1, 'P1', 1, 'T1')",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_ecf) values (2, 1, 'P1', 1, 'T1')",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_ecf) values (1, 2, 'P1', 9, 'T2')",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_ecf) values (1, 1, 'P2', 2, null)",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_ecf) values (1, 2, 'P2', 2, '')",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_ecf) values (2, 1, 'P2', 1, 'T2')"})
    ASSERT_TRUE(cnnBanco.Execute(QString::fromLatin1(s))) << s;
  relatoriotest::Janelas janelas;
  auto* w = abreJanela<frmRelProdAliquota>("btnCadastrosRelProdAliquota", "frmRelProdAliquota");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório Produtos por Aliquota"));

  // The test's rows: each detail row, its department by a lookup of its own company's, the
  // tax code or "SubsTribt".
  const QString nossa = QStringLiteral(
      "select * from (select d.prod_codigo as c, p.prod_descr as descr,"
      " (select x.dep_descr from departamentos x where x.emp_codigo = d.emp_codigo and x.dep_codigo = d.dep_codigo) as dep,"
      " case when d.prod_ecf is null or d.prod_ecf = '' then 'SubsTribt' else d.prod_ecf end as ecf, d.prod_ecf as ecfbruto,"
      " d.emp_codigo as e, d.est_codigo as s from produtos_detalhe d, produtos p where p.prod_codigo = d.prod_codigo) t");
  struct Caso {
    const char* aliquota;
    bool alf, dep, aliq;
    const char* filtro;  // over the test's rows
    const char* ordem;   // the order the boxes give, ties broken by company and establishment
  };
  const Caso casos[] = {
      {"", true, false, false, "", "descr"},
      {"", false, true, false, "", "dep"},
      {"", false, false, true, "", "ecfbruto"},
      {"", false, true, true, "", "ecfbruto, dep"},
      {"", true, false, true, "", "ecfbruto, descr"},
      {"", true, true, true, "", "descr, dep, ecfbruto"},
      {"", true, true, false, "", "descr, dep"},
      {"t1", true, false, false, " where ecf = 'T1'", "descr"},
      {"T2", false, true, false, " where ecf = 'T2'", "dep"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2%3%4").arg(c.aliquota).arg(c.alf).arg(c.dep).arg(c.aliq).toStdString());
    w->tdbAliquota->setText(QString::fromLatin1(c.aliquota));
    w->CBox_OrdAlf->setChecked(c.alf);
    w->CBox_OrdDep->setChecked(c.dep);
    w->CBox_Aliquota->setChecked(c.aliq);
    janelas.paginas.reset();
    w->cmdOK->click();
    semMensagem();
    ASSERT_TRUE(janelas.paginas);
    EXPECT_EQ(janelas.titulos.last(), QStringLiteral("Relatório Produtos Alíquota"));
    EXPECT_EQ(janelas.paginas->documentName, QStringLiteral("acrProdutosAliquota.rdf"));
    const QStringList obtidas =
        linhasDetalhe(*janelas.paginas, QStringLiteral("Código Descricao Departamento Alíquota"),
                      QStringLiteral("acrProdAliquota.rdf"));
    const auto esperadas = linhasSql("select c, descr, dep, ecf, " + QString::fromLatin1(c.ordem) + " from (" + nossa +
                                         QString::fromLatin1(c.filtro) + ") u order by " + QString::fromLatin1(c.ordem),
                                     4);
    // The same rows; rows that tie on the ordered columns may come in any order among them,
    // so the keys of the printed lines must run as the test's do.
    QStringList a = obtidas, b, chavesEsperadas, chavesObtidas;
    QHash<QString, QString> chaveDe;
    for (const auto& [linha, chave] : esperadas) {
      b << linha;
      chavesEsperadas << chave;
      chaveDe.insert(linha, chave);
    }
    for (const QString& l : obtidas) chavesObtidas << chaveDe.value(l, QStringLiteral("?") + l);
    EXPECT_EQ(chavesObtidas, chavesEsperadas);
    a.sort();
    b.sort();
    EXPECT_EQ(a, b);
    EXPECT_EQ(obtidas.size(), esperadas.size());
  }
  // The product without detail rows is never listed; nothing matches an unknown code.
  w->tdbAliquota->setText(QStringLiteral("ZZ"));
  w->cmdOK->click();
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
}

// Prices of the detail row's own company only; the department of its company; a commission
// of 0 or none left out; the department box by code and description.
TEST_P(RelatoriosCadastros, CommissionedProductsOfTheCompanyAndEstablishment) {
  for (const char* s :
       {"insert into produtos (prod_codigo, prod_descr) values ('P1', 'DIPIRONA')",
        "insert into produtos (prod_codigo, prod_descr) values ('P2', 'AAS')",
        "insert into produtos (prod_codigo, prod_descr) values ('P3', 'ZERO')",
        "insert into produtos (prod_codigo, prod_descr) values ('P4', 'SEMDEP')",
        "insert into produtos (prod_codigo, prod_descr) values ('P5', 'NULA')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, 1, 'MEDICAMENTOS')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (1, 2, 'BELEZA')",
        "insert into departamentos (emp_codigo, dep_codigo, dep_descr) values (2, 3, 'OUTRA')",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_comissao, prod_precompra)"
        " values (1, 1, 'P1', 1, 5, 1234.5)",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_comissao, prod_precompra)"
        " values (1, 1, 'P2', 2, 2.5, null)",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_comissao) values (1, 1, 'P3', 1, 0)",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_comissao, prod_precompra)"
        " values (1, 1, 'P4', 0, 1, 1)",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_comissao) values (1, 1, 'P5', 1, null)",
        "insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, dep_codigo, prod_comissao) values (2, 1, 'P1', 3, 9)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'P1', 1, 10)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'P1', 2, 12)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (2, 1, 'P1', 1, 99)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'P2', 1, 3)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'P3', 1, 3)",
        "insert into precos (emp_codigo, est_codigo, prod_codigo, tab_codigo, pre_valor) values (1, 1, 'P4', 1, 4)"})
    ASSERT_TRUE(cnnBanco.Execute(QString::fromLatin1(s))) << s;
  relatoriotest::Janelas janelas;
  auto* w = abreJanela<frmRelProdutosComissionados>("btnCadastrosRelProdComiss", "frmRelProdutosComissionados");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório Produtos Comissionados"));
  ASSERT_EQ(w->cmbDepartamento->count(), 3);  // every company's, by description
  EXPECT_EQ(w->cmbDepartamento->itemText(0), QStringLiteral("BELEZA"));

  const QString p1a = "P1 DIPIRONA MEDICAMENTOS 1.234,50 10,00 5,00", p1b = "P1 DIPIRONA MEDICAMENTOS 1.234,50 12,00 5,00",
                p2 = "P2 AAS BELEZA 3,00 2,50", p4 = "P4 SEMDEP 1,00 4,00 1,00";
  struct Caso {
    const char* codigo;
    int item;  // the entry chosen in the list, -1 none (the code typed)
    bool alf, dep;
    QStringList linhas;  // in order; the two prices of P1 in either order
  };
  const QList<Caso> casosComissao = {
      {"", -1, true, false, {p2, p1a, p1b, p4}},
      {"", -1, true, true, {p2, p1a, p1b, p4}},
      {"", 1, false, false, {p1a, p1b}},  // MEDICAMENTOS chosen: its code comes into the box
      {"2", -1, false, false, {p2}},      // typed: the entry with that code is chosen
  };
  for (const Caso& c : casosComissao) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3%4").arg(c.codigo).arg(c.item).arg(c.alf).arg(c.dep).toStdString());
    w->tdbCodDep->setText(QString::fromLatin1(c.codigo));
    if (c.item >= 0) {
      w->cmbDepartamento->setCurrentIndex(c.item);
      w->cmbDepartamento_Click();
    } else {
      w->tdbCodDep_Validate();
    }
    w->CBox_OrdAlf->setChecked(c.alf);
    w->CBox_Dep->setChecked(c.dep);
    janelas.paginas.reset();
    w->cmdOK->click();
    semMensagem();
    ASSERT_TRUE(janelas.paginas);
    EXPECT_EQ(janelas.titulos.last(), QStringLiteral("Relatório Comissionados"));
    EXPECT_EQ(janelas.paginas->documentName, QStringLiteral("ActiveReports Document"));
    ASSERT_FALSE(janelas.paginas->pages.isEmpty());
    EXPECT_GT(janelas.paginas->pages.first().size.width(), janelas.paginas->pages.first().size.height());
    QStringList obtidas = linhasDetalhe(*janelas.paginas, QStringLiteral("Custo Venda"), QStringLiteral("\x01"));
    // The two prices of P1 tie on every ordered column.
    const int a1 = int(obtidas.indexOf(p1a)), b1 = int(obtidas.indexOf(p1b));
    if (a1 >= 0 && b1 == a1 - 1) obtidas.swapItemsAt(a1, b1);
    if (c.alf)
      EXPECT_EQ(obtidas, c.linhas);
    else {
      QStringList a = obtidas, b = c.linhas;
      a.sort();
      b.sort();
      EXPECT_EQ(a, b);
    }
    if (c.item >= 0) EXPECT_EQ(w->tdbCodDep->text(), QStringLiteral("1"));
    if (*c.codigo) EXPECT_EQ(w->cmbDepartamento->currentText(), QStringLiteral("BELEZA"));
  }
  // Another company's department: no row of this company has it.
  w->tdbCodDep->setText(QStringLiteral("3"));
  w->tdbCodDep_Validate();
  EXPECT_EQ(w->cmbDepartamento->currentText(), QStringLiteral("OUTRA"));
  w->cmdOK->click();
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
}

// Without departments the window tells so and does not stay.
TEST_P(RelatoriosCadastros, CommissionedProductsWithoutDepartmentsCloses) {
  ExecutaBotaoCadastro(QStringLiteral("btnCadastrosRelProdComiss"));
  esperaMensagem("Nenhum departamento cadastrado.", 64, "Relatório");
  EXPECT_EQ(Formularios::Carregada(QStringLiteral("frmRelProdutosComissionados")), nullptr);
}

VESK_DB_SUITE(RelatoriosCadastros);

}  // namespace
