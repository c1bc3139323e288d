// The master-data report windows opened by their tools: their rows, read back from the
// preview's PDF, against the test's own SQL over fixture registers.

#include "CadastroFixture.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/tests/Janelas.h"
#include "platform/db/Recordset.h"
#include "reports/cadastros/JanelasCadastros.h"
#include "tests/support/main/PdfText.h"
#include "tests/support/main/ScriptedModals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
    if (c.item >= 0) { EXPECT_EQ(w->tdbCodDep->text(), QStringLiteral("1")); }
    if (*c.codigo) { EXPECT_EQ(w->cmbDepartamento->currentText(), QStringLiteral("BELEZA")); }
  }
  // Another company's department: no row of this company has it.
  w->tdbCodDep->setText(QStringLiteral("3"));
  w->tdbCodDep_Validate();
  EXPECT_EQ(w->cmbDepartamento->currentText(), QStringLiteral("OUTRA"));
  w->cmdOK->click();
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
}

// Parties by group: the group and status lists, the order boxes; each group under its heading
// ("code - description", the code alone without its row, empty for parties without a group),
// a contents entry per group.
TEST_P(RelatoriosCadastros, PartiesByGroupFollowTheListsAndTheOrderBoxes) {
  for (const char* s :
       {"insert into grupo (gru_codigo, gru_descricao, gru_desabilitado) values (1, 'VAREJO', 'N')",
        "insert into grupo (gru_codigo, gru_descricao, gru_desabilitado) values (2, 'ATACADO', 'N')",
        "insert into grupo (gru_codigo, gru_descricao, gru_desabilitado) values (3, 'ANTIGO', 'S')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D1', 'C1', 'BRUNO', 4, 1, 'SANTOS', 'SP', 'RUA B', 'CENTRO')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D2', 'C2', 'ANA', 5, 1, 'SANTOS', 'SP', 'RUA C', 'VILA')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D3', 'C3', 'CARLA', 2, 1, null, null, 'RUA A', null)",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D4', 'C4', 'DARIO', 0, 2, 'RIO', 'RJ', 'AV D', 'LAPA')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D5', 'C5', 'EVA', 3, 3, 'RIO', 'RJ', 'AV E', 'LAPA')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D6', 'C6', 'FABIO', 4, null, 'RIO', 'RJ', 'AV F', 'URCA')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D7', 'C7', 'GIL', 1, 9, 'RIO', 'RJ', 'AV G', 'URCA')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, gru_codigo, cf_cidade, cf_uf, cf_ender, cf_bairro)"
        " values ('D8', 'C8', 'HELIO', 4, null, 'RIO', 'RJ', 'AV H', 'URCA')"})
    ASSERT_TRUE(cnnBanco.Execute(QString::fromLatin1(s))) << s;
  relatoriotest::Janelas janelas;
  auto* w = abreJanela<frmcadRelGrupos>("btnCadastrosRelGrupos", "frmcadRelGrupos");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório por Grupos"));
  // The enabled groups by description.
  ASSERT_EQ(w->cmbGrupo->count(), 3);
  EXPECT_EQ(w->cmbGrupo->itemText(0), QStringLiteral("<Todas os Gurpos>"));
  EXPECT_EQ(w->cmbGrupo->itemText(1), QStringLiteral("ATACADO"));
  EXPECT_EQ(w->cmbStatus->count(), 7);
  EXPECT_EQ(w->cmbStatus->currentIndex(), 0);

  // The test's rows: each party with its heading and printed line.
  const QString nossa = QStringLiteral(
      "select case when a.gru_codigo is null then '' when g.gru_codigo is null then cast(a.gru_codigo as varchar(10))"
      " else cast(a.gru_codigo as varchar(10)) || ' - ' || g.gru_descricao end as cab,"
      " a.cf_codigo || ' ' || a.cf_nome || ' ' || coalesce(a.cf_cidade, '') || '/' || coalesce(a.cf_uf, '') || ' ' ||"
      " a.cf_ender || coalesce(' ' || a.cf_bairro, '') as linha, a.* from clifor a left join grupo g on g.gru_codigo = a.gru_codigo");
  struct Caso {
    int status, grupo;   // list indexes
    QCheckBox* caixa;    // the order box clicked, none: group code alone
    const char* filtro;  // over the test's rows
    const char* ordem;
  };
  const Caso casos[] = {
      {0, 0, nullptr, "", ""},
      {0, 0, w->chkNome, "", ", cf_nome"},
      {0, 0, w->chkEndereco, "", ", cf_ender"},
      {1, 0, w->chkCodigo, " where cf_status in (2, 4)", ", cf_codigo"},
      {6, 0, w->chkNome, " where cf_status in (1, 3, 5)", ", cf_nome"},
      {0, 2, w->chkNome, " where gru_codigo = 1", ", cf_nome"},
      {2, 2, w->chkNome, " where gru_codigo = 1 and cf_status in (3, 5)", ", cf_nome"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.status).arg(c.grupo).arg(c.ordem).toStdString());
    w->cmbStatus->setCurrentIndex(c.status);
    w->cmbGrupo->setCurrentIndex(c.grupo);
    for (QCheckBox* b : {w->chkEndereco, w->chkNome, w->chkCodigo}) b->setChecked(false);
    if (c.caixa) c.caixa->click();
    janelas.paginas.reset();
    QMetaObject::invokeMethod(w, "Imprimir");
    semMensagem();
    ASSERT_TRUE(janelas.paginas);
    EXPECT_EQ(janelas.titulos.last(), QStringLiteral("Relação de Clientes/Fornecedores"));
    EXPECT_EQ(janelas.paginas->documentName, QStringLiteral("acrCliForgrupos.rdf"));
    QTemporaryDir dir;
    QStringList obtidas;
    for (const QStringList& p : reporttest::pdfPages(*janelas.paginas, dir))
      for (const QString& l : p)
        if (l.startsWith(QStringLiteral("Grupo")) || QRegularExpression(QStringLiteral("^C\\d ")).match(l).hasMatch())
          obtidas << l;
    QStringList esperadas, indice;
    db::Recordset rs;
    ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select cab, linha from (" + nossa + ") t" + QString::fromLatin1(c.filtro) +
                                               " order by gru_codigo" + QString::fromLatin1(c.ordem),
                                       cnnBanco, 1));
    QString anterior = QStringLiteral("\x01");
    for (; !rs.Eof(); rs.MoveNext()) {
      const QString cab = rs.value(0).toString();
      if (cab != anterior) {
        esperadas << (QStringLiteral("Grupo ") + cab).trimmed();
        indice << cab;
        anterior = cab;
      }
      esperadas << rs.value(1).toString();
    }
    if (!*c.ordem) {
      // Within a group the rows may come in any order.
      QStringList a = obtidas, b = esperadas;
      a.sort();
      b.sort();
      EXPECT_EQ(a, b);
    } else {
      EXPECT_EQ(obtidas, esperadas);
    }
    QStringList toc;
    for (const report::TocEntry& e : janelas.paginas->toc) toc << e.text;
    EXPECT_EQ(toc, indice);
  }
  // Two boxes never stay checked together.
  w->chkNome->click();
  w->chkCodigo->click();
  EXPECT_FALSE(w->chkNome->isChecked());
  EXPECT_TRUE(w->chkCodigo->isChecked());
  // A group without parties of the status: the empty result.
  w->cmbGrupo->setCurrentIndex(1);
  w->cmbStatus->setCurrentIndex(1);
  w->cmdOK->click();
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");

  // The order box is kept for the next time the window opens; the lists start over.
  Formularios::Descarrega(w);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = abreJanela<frmcadRelGrupos>("btnCadastrosRelGrupos", "frmcadRelGrupos");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->chkCodigo->isChecked());
  EXPECT_FALSE(w->chkNome->isChecked());
  EXPECT_EQ(w->cmbGrupo->currentIndex(), 0);
  EXPECT_EQ(w->cmbStatus->currentIndex(), 0);
}

// A heading that cannot be read ends the data: the rows before it print, and the run ends.
TEST_P(RelatoriosCadastros, PartiesByGroupEndWhereAHeadingCannotBeRead) {
  ASSERT_TRUE(cnnBanco.Execute(QStringLiteral(
      "insert into clifor (cf_docto, cf_codigo, cf_nome, gru_codigo) values ('D1', 'C1', 'ANA', 0)")));
  ASSERT_TRUE(cnnBanco.Execute(QStringLiteral(
      "insert into clifor (cf_docto, cf_codigo, cf_nome, gru_codigo) values ('D2', 'C2', 'BIA', 5)")));
  relatoriotest::Janelas janelas;
  auto* w = abreJanela<frmcadRelGrupos>("btnCadastrosRelGrupos", "frmcadRelGrupos");
  ASSERT_NE(w, nullptr);
  cnnBanco.Execute(QStringLiteral("drop table grupo"));
  w->cmdOK->click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível abrir a tabela!\r")));
  EXPECT_EQ(msgs().shown[0].title, QStringLiteral("Erro na Abertura da Tabela"));
  msgs().shown.clear();
  ASSERT_TRUE(janelas.paginas);
  QTemporaryDir dir;
  const QString texto = reporttest::pdfPages(*janelas.paginas, dir).value(0).join(u'\n');
  EXPECT_TRUE(texto.contains(QStringLiteral("C1 ANA /"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("BIA"))) << texto.toStdString();
}

// A run that fails while it reads the rows: the window's own message, its log place, the
// status text left as it was; the window stays and the next run prints.
TEST_P(RelatoriosCadastros, PartiesByGroupTellTheirOwnMessageWhenARunFails) {
  ASSERT_TRUE(cnnBanco.Execute(QStringLiteral(
      "insert into clifor (cf_docto, cf_codigo, cf_nome, gru_codigo, cf_bairro) values ('D1', 'C1', 'ANA', 0, 'CENTRO')")));
  relatoriotest::Janelas janelas;
  auto* w = abreJanela<frmcadRelGrupos>("btnCadastrosRelGrupos", "frmcadRelGrupos");
  ASSERT_NE(w, nullptr);
  // The query still opens; the design finds no neighbourhood in its rows.
  cnnBanco.Execute(QStringLiteral("alter table clifor drop column cf_bairro"));  // raises when it fails
  w->cmdOK->click();
  ASSERT_EQ(msgs().shown.size(), 1);
  const QString texto = msgs().shown[0].text;
  const QString inicio = QStringLiteral("As informações para procura não são válidas.\n\rAcerte e tente novamente!\n\r");
  EXPECT_TRUE(texto.startsWith(inicio)) << texto.toStdString();
  EXPECT_TRUE(texto.mid(inicio.size()).contains(QStringLiteral("cf_bairro"))) << texto.toStdString();
  EXPECT_EQ(msgs().shown[0].style, 32);
  EXPECT_EQ(msgs().shown[0].title, QStringLiteral("relatórios"));
  msgs().shown.clear();
  EXPECT_EQ(ui::screen().MousePointer(), ui::vbDefault);
  EXPECT_FALSE(ui::screen().panelText(5).isEmpty());  // not put back to the default text
  const QString log = root->readFile("erros" + ui::clock().today().toString("yyyyMMdd") + ".log");
  EXPECT_TRUE(log.contains(QStringLiteral("frmcadRelGrupos.procurar"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("frmcadRelGrupos.cmdImprime_Click"))) << log.toStdString();

  cnnBanco.Execute(QStringLiteral("alter table clifor add column cf_bairro varchar(30)"));  // raises when it fails
  ASSERT_EQ(Formularios::Carregada(QStringLiteral("frmcadRelGrupos")), w);
  janelas.paginas.reset();
  w->cmdOK->click();
  semMensagem();
  ASSERT_TRUE(janelas.paginas);
  EXPECT_TRUE(janelas.paginas->pageText(0).contains(QStringLiteral("ANA")));
}

// F2 pressed anywhere in the group and city windows reaches their Imprimir through the
// toolbar's router, as the print tool does; Enter still moves along each window's chain.
TEST_P(RelatoriosCadastros, F2PrintsTheGroupAndCityWindowsThroughTheRouter) {
  for (const char* s :
       {"insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 1, 'VENDA UM', 'V', 'N')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, gru_codigo) values ('D1', 'C1', 'ANA', 'SANTOS', 'SP', 0)",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num, cff_forma) values ('D1', 1, 1, 1, 1, 0)"})
    ASSERT_TRUE(cnnBanco.Execute(QString::fromLatin1(s))) << s;
  relatoriotest::Janelas janelas;
  menu->show();
  QApplication::setActiveWindow(menu.get());
  struct Caso {
    const char* ferramenta;
    const char* janela;
    const char* legenda;    // the viewer's title
    const char* documento;
    const char* primeira;   // a box of the Enter chain
    const char* seguinte;   // where Enter takes the focus from it
  };
  const Caso casos[] = {
      {"btnCadastrosRelGrupos", "frmcadRelGrupos", "Relação de Clientes/Fornecedores", "acrCliForgrupos.rdf", "cmbGrupo",
       "cmbStatus"},
      {"btnCadastrosRelCidade", "frmCadRelCidade", "Relação de Clientes/Fornecedores", "acrCliCid.rdf", "cmbCidade",
       "cmbVend"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.janela);
    auto* w = abreJanela<QWidget>(c.ferramenta, c.janela);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ProtocoloBotoes::Ativada(w);
    ASSERT_EQ(objFormAtivo, w);
    auto* primeira = w->findChild<QWidget*>(QString::fromLatin1(c.primeira));
    auto* seguinte = w->findChild<QWidget*>(QString::fromLatin1(c.seguinte));
    ASSERT_TRUE(primeira && seguinte);
    primeira->setFocus();
    QTest::keyClick(primeira, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), seguinte);
    EXPECT_EQ(janelas.mostradas, 0);

    // The router follows every F2 with its price lookup, as in every window of the program.
    testkit::modals().script(QStringLiteral("frmConsPreProd"), [](QWidget&) {});
    janelas.paginas.reset();
    QTest::keyClick(seguinte, Qt::Key_F2);
    semMensagem();
    ASSERT_TRUE(janelas.paginas);
    EXPECT_EQ(janelas.mostradas, 1);
    EXPECT_EQ(janelas.titulos.value(0), QString::fromUtf8(c.legenda));
    EXPECT_EQ(janelas.paginas->documentName, QString::fromLatin1(c.documento));
    EXPECT_TRUE(janelas.paginas->pageText(0).contains(QStringLiteral("ANA")));
    // Letters are none of the router's keys: a typed city still reaches its box.
    if (auto* cb = qobject_cast<QComboBox*>(primeira); cb && cb->isEditable()) {
      cb->setFocus();
      cb->setEditText(QString());
      QTest::keyClicks(cb, QStringLiteral("RIO"));
      EXPECT_EQ(cb->currentText(), QStringLiteral("RIO"));
    }
    Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    janelas.mostradas = 0;
    janelas.titulos.clear();
  }
}

// Customers by city: each billing row with its own company's salesperson, the condition and
// form of the billing row in the current establishment; a typed city with every salesperson
// filters by the city alone.
TEST_P(RelatoriosCadastros, CustomersByCityWithTheirBillingRowsAndSalespeople) {
  for (const char* s :
       {"insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 1, 'VENDA UM', 'V', 'N')",
        "insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 2, 'VENDA DOIS', 'V', 'N')",
        "insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (1, 3, 'CAIXA', 'C', 'N')",
        "insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) values (2, 1, 'OUTRA EMPRESA', 'V', 'N')",
        "insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 1, 'A VISTA')",
        "insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 2, '30 DIAS')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, cf_fone) values ('D1', 'C1', 'ANA', 'SANTOS', 'SP', '111')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, cf_fone) values ('D2', 'C2', 'BIA', 'RIO', 'RJ', null)",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, cf_fone) values ('D3', 'C3', 'CAIO', 'SANTOS', 'SP', '333')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, cf_fone) values ('D4', 'C4', 'DEBORA', 'RIO', 'RJ', '444')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, cf_cidade, cf_uf, cf_fone) values ('D5', 'C5', 'EDU', null, 'MG', '555')",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num, cff_forma) values ('D1', 1, 1, 1, 1, 0)",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num, cff_forma) values ('D1', 1, 2, 2, 2, 3)",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num, cff_forma) values ('D2', 1, 1, 2, 2, 1)",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num, cff_forma) values ('D3', 2, 1, 1, 1, 2)",
        "insert into clifor_fat (cf_docto, emp_codigo, est_codigo, col_codigo, cpr_num, cff_forma) values ('D5', 1, 1, 1, 1, null)"})
    ASSERT_TRUE(cnnBanco.Execute(QString::fromLatin1(s))) << s;
  relatoriotest::Janelas janelas;
  auto* w = abreJanela<frmCadRelCidade>("btnCadastrosRelCidade", "frmCadRelCidade");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Relatório"));
  ASSERT_EQ(w->cmbVend->count(), 3);  // this company's salespeople
  EXPECT_EQ(w->cmbVend->itemText(2), QStringLiteral("VENDA DOIS"));
  ASSERT_EQ(w->cmbCidade->count(), 3);
  EXPECT_EQ(w->cmbCidade->itemText(0), QStringLiteral("<Todas as Cidades>"));

  // The test's rows: each billing row, its company's salesperson, the current establishment's
  // condition and form.
  const QString nossa = QStringLiteral(
      "select a.cf_cidade as cid, a.cf_nome as nome, coalesce(a.cf_cidade, '') || '/' || a.cf_uf as ciduf,"
      " a.cf_codigo || ' ' || a.cf_nome || coalesce(' ' || a.cf_fone, '') || coalesce((select ' ' || p.cpr_descricao || ' ' ||"
      " case when f.cff_forma = 0 then 'Cart.' when f.cff_forma = 1 then 'Cheq.' when f.cff_forma = 2 then 'Boleto' else 'Conv.' end"
      " from clifor_fat f, cond_pagto p where f.cf_docto = a.cf_docto and f.emp_codigo = 1 and f.est_codigo = 1"
      " and p.emp_codigo = f.emp_codigo and p.cpr_num = f.cpr_num), '') || ' ' || b.col_nome as linha, b.col_codigo as vend"
      " from clifor a, clifor_fat c, colaboradores b where c.cf_docto = a.cf_docto and b.col_codigo = c.col_codigo"
      " and b.emp_codigo = c.emp_codigo");
  struct Caso {
    int cidade, vendedor;  // entries chosen; cidade -1: `digitada` typed
    const char* digitada;
    const char* filtro;
  };
  const Caso casos[] = {
      {0, 0, "", ""},
      {2, 0, "", " where cid = 'SANTOS'"},
      {0, 2, "", " where vend = 2"},
      {-1, 0, "RIO", " where cid = 'RIO'"},
      {2, 1, "", " where cid = 'SANTOS' and vend = 1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.cidade).arg(c.vendedor).arg(c.digitada).toStdString());
    w->cmbCidade->setCurrentIndex(c.cidade < 0 ? 0 : c.cidade);
    if (c.cidade < 0) w->cmbCidade->setEditText(QString::fromLatin1(c.digitada));
    w->cmbVend->setCurrentIndex(c.vendedor);
    janelas.paginas.reset();
    QMetaObject::invokeMethod(w, "Imprimir");
    semMensagem();
    ASSERT_TRUE(janelas.paginas);
    EXPECT_EQ(janelas.titulos.last(), QStringLiteral("Relação de Clientes/Fornecedores"));
    EXPECT_EQ(janelas.paginas->documentName, QStringLiteral("acrCliCid.rdf"));
    QTemporaryDir dir;
    QStringList cabecalhos, linhas;
    for (const QStringList& p : reporttest::pdfPages(*janelas.paginas, dir))
      for (const QString& l : p)
        if (l.startsWith(QStringLiteral("Cidade/UF:"))) cabecalhos << l;
        else if (QRegularExpression(QStringLiteral("^C\\d ")).match(l).hasMatch()) linhas << l;
    QStringList esperadosCab, esperadas, indice;
    db::Recordset rs;
    ASSERT_TRUE(FuncoesDiv::abretabela(rs, "select cid, ciduf, linha from (" + nossa + ") t" + QString::fromLatin1(c.filtro) +
                                               " order by case when coalesce(cid, '') = '' then 1 else 0 end, "
                                               "coalesce(cid, ''), nome",
                                       cnnBanco, 1));
    // The parties without a city (Null or empty) are one group, after every city.
    QString kept;
    for (bool primeira = true; !rs.Eof(); rs.MoveNext(), primeira = false) {
      const QString cid = FuncoesDiv::NuloTexto(rs.value(0));
      const bool sem = cid.trimmed().isEmpty();
      if (primeira || (sem ? QStringLiteral("\x01") : cid) != kept) {
        esperadosCab << QStringLiteral("Cidade/UF: ") + (sem ? QStringLiteral("Sem cidade") : rs.value(1).toString());
        indice << (sem ? QStringLiteral("Sem cidade") : cid);
        kept = sem ? QStringLiteral("\x01") : cid;
      }
      esperadas << rs.value(2).toString();
    }
    EXPECT_EQ(cabecalhos, esperadosCab);
    linhas.sort();
    esperadas.sort();
    EXPECT_EQ(linhas, esperadas);
    QStringList toc;
    for (const report::TocEntry& e : janelas.paginas->toc) toc << e.text;
    EXPECT_EQ(toc, indice);
  }
  // Each activation reads both lists again and puts them back on their first entries.
  ASSERT_TRUE(cnnBanco.Execute(QStringLiteral("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status,"
                                              " col_desabilitado) values (1, 4, 'VENDA QUATRO', 'V', 'N')")));
  w->cmbVend->setCurrentIndex(2);
  w->cmbCidade->setCurrentIndex(1);
  QEvent ativa(QEvent::WindowActivate);
  QApplication::sendEvent(w, &ativa);
  EXPECT_EQ(w->cmbVend->count(), 4);
  EXPECT_EQ(w->cmbVend->currentIndex(), 0);
  EXPECT_EQ(w->cmbCidade->currentIndex(), 0);
  // A city without billing rows: the empty result.
  w->cmbCidade->setCurrentIndex(0);
  w->cmbCidade->setEditText(QStringLiteral("CURITIBA"));
  w->cmdOK->click();
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
}

// Agreement companies: the customers of "Particular" companies by name, under the heading of
// the company of the first row; the four entries combined.
TEST_P(RelatoriosCadastros, AgreementCompanyCustomersFollowTheEntries) {
  for (const char* s :
       {"insert into conveniadas (con_codigo, con_nome, con_web) values (1, 'ALFA', '4')",
        "insert into conveniadas (con_codigo, con_nome, con_web) values (2, 'BETA', '4')",
        "insert into conveniadas (con_codigo, con_nome, con_web) values (3, 'GAMA', '1')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, con_codigo, cf_ender, cf_bairro, cf_cidade, cf_uf, cf_fone)"
        " values ('D1', 'C1', 'MARIA SILVA', 1, 'RUA A', 'CENTRO', 'SANTOS', 'SP', '111')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, con_codigo, cf_ender, cf_bairro, cf_cidade, cf_uf, cf_fone)"
        " values ('D2', 'C2', 'JOAO SILVA', 2, 'RUA B', 'VILA', 'RIO', 'RJ', null)",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, con_codigo, cf_ender, cf_bairro, cf_cidade, cf_uf, cf_fone)"
        " values ('D3', 'C3', 'ANA SOUZA', 1, 'RUA C', 'LAPA', 'RIO', 'RJ', '333')",
        "insert into clifor (cf_docto, cf_codigo, cf_nome, con_codigo, cf_ender, cf_bairro, cf_cidade, cf_uf, cf_fone)"
        " values ('D4', 'C4', 'PEDRO SILVA', 3, 'RUA D', 'URCA', 'RIO', 'RJ', '444')"})
    ASSERT_TRUE(cnnBanco.Execute(QString::fromLatin1(s))) << s;
  relatoriotest::Janelas janelas;
  auto* w = abreJanela<frmRelEmpresasConveniadas>("btnCadastrosRelConveniada", "frmRelEmpresasConveniadas");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(ProtocoloBotoes::Oferece(w, "Imprimir"));
  ASSERT_EQ(w->cmbEmpresa->count(), 2);
  const QString c1 = "C1 MARIA SILVA RUA A CENTRO SANTOS SP 111", c2 = "C2 JOAO SILVA RUA B VILA RIO RJ",
                c3 = "C3 ANA SOUZA RUA C LAPA RIO RJ 333";
  struct Caso {
    const char *empresa, *cliente, *nome;
    int item;  // the company chosen in the list, -1 none
    QStringList linhas;
    const char* cabecalho;
  };
  const QList<Caso> casos = {
      {"", "", "", -1, {c3, c2, c1}, "1  -  ALFA"},
      {"", "", "silva", -1, {c2, c1}, "2  -  BETA"},
      {"", "C2", "", -1, {c2}, "2  -  BETA"},
      {"", "", "", 0, {c3, c1}, "1  -  ALFA"},  // ALFA chosen: its code comes into the box
      {"9", "", "", -1, {}, ""},                // a code of no company
      {"", "C4", "", -1, {}, ""},               // a customer of another kind of company
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.empresa, c.cliente, c.nome).arg(c.item).toStdString());
    w->tdbCodEmpresa->setText(QString::fromLatin1(c.empresa));
    w->tdbCodEmpresa_Validate();
    if (c.item >= 0) {
      w->cmbEmpresa->setCurrentIndex(c.item);
      w->cmbEmpresa_Click();
      EXPECT_EQ(w->tdbCodEmpresa->text(), QStringLiteral("1"));
    }
    w->tdbCodCliente->setText(QString::fromLatin1(c.cliente));
    w->tdbNome->setText(QString::fromLatin1(c.nome));
    janelas.paginas.reset();
    w->cmdOK->click();
    if (c.linhas.isEmpty()) {
      esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
      continue;
    }
    semMensagem();
    ASSERT_TRUE(janelas.paginas);
    EXPECT_EQ(janelas.titulos.last(), QStringLiteral("Relatório de Empresas Conveniadas"));
    ASSERT_FALSE(janelas.paginas->pages.isEmpty());
    EXPECT_GT(janelas.paginas->pages.first().size.width(), janelas.paginas->pages.first().size.height());
    QTemporaryDir dir;
    QStringList linhas;
    bool cabecalho = false;
    for (const QStringList& p : reporttest::pdfPages(*janelas.paginas, dir))
      for (const QString& l : p) {
        if (QRegularExpression(QStringLiteral("^C\\d ")).match(l).hasMatch()) linhas << l;
        cabecalho |= l.simplified().contains(QString::fromLatin1(c.cabecalho).simplified());
      }
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_TRUE(cabecalho) << c.cabecalho;
    EXPECT_EQ(w->sEmpresa, QString::fromLatin1(c.cabecalho));
  }
  // A company code and another company's name together: nothing.
  w->tdbCodEmpresa->setText(QStringLiteral("2"));
  w->cmbEmpresa->setCurrentIndex(0);
  w->tdbCodCliente->clear();
  w->tdbNome->clear();
  w->cmdOK->click();
  esperaMensagem("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.", 64, "Impressão");
}

// Without "Particular" companies the window tells so and does not stay.
TEST_P(RelatoriosCadastros, AgreementCompanyCustomersWithoutCompaniesCloses) {
  ASSERT_TRUE(cnnBanco.Execute(QStringLiteral("insert into conveniadas (con_codigo, con_nome, con_web) values (3, 'GAMA', '1')")));
  ExecutaBotaoCadastro(QStringLiteral("btnCadastrosRelConveniada"));
  esperaMensagem("Não foi encontrado nenhum cliente nesta Empresa.", 64, "Relatório");
  EXPECT_EQ(Formularios::Carregada(QStringLiteral("frmRelEmpresasConveniadas")), nullptr);
}

// Without departments the window tells so and does not stay.
TEST_P(RelatoriosCadastros, CommissionedProductsWithoutDepartmentsCloses) {
  ExecutaBotaoCadastro(QStringLiteral("btnCadastrosRelProdComiss"));
  esperaMensagem("Nenhum departamento cadastrado.", 64, "Relatório");
  EXPECT_EQ(Formularios::Carregada(QStringLiteral("frmRelProdutosComissionados")), nullptr);
}

VESK_DB_SUITE(RelatoriosCadastros);

}  // namespace
