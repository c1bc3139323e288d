// The mailing selection over a small register of customers, suppliers and collaborators: what each
// filter selects and what a work row holds, the checks before anything changes, the station's rows
// replaced in one transaction, marks kept apart between stations, the grid's edits and search, F7.

#include "reports/mala/tests/MalaFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/shell/ProtocoloBotoes.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/rede/IdasEscala.h"

using namespace malatest;
using Filtro = frmccrCartasMala::Filtro;

namespace {

TEST_P(MalaTest, CadaFiltroSelecionaAsPartesEsperadas) {
  struct Caso {
    const char* nome;
    Filtro filtro;
    QStringList codigos;  // in name order
  };
  auto f = [](frmccrCartasMala::Tipo t) {
    Filtro x;
    x.tipo = t;
    x.codInicial = x.codFinal = "00000";
    return x;
  };
  Filtro faixa = f(frmccrCartasMala::Clientes);
  faixa.codFinal = "00120";
  Filtro grupo = f(frmccrCartasMala::Clientes);
  grupo.grupo = 1;
  Filtro niver = f(frmccrCartasMala::Clientes);
  niver.nascInicial = "15/03";
  niver.nascFinal = "20/04";
  Filtro soInicial = f(frmccrCartasMala::Clientes);
  soInicial.nascInicial = "15/03";
  Filtro colab = f(frmccrCartasMala::Colaboradores);
  colab.colabInicial = 9;
  colab.colabFinal = 10;
  const std::vector<Caso> casos = {
      {"clientes, sem faixa", f(frmccrCartasMala::Clientes), {"00001", "00002", "00003", "00120", "00121"}},
      {"fornecedores", f(frmccrCartasMala::Fornecedores), {"00002", "00004", "00121"}},
      {"faixa como texto", faixa, {"00001", "00002", "00003", "00120"}},
      {"grupo", grupo, {"00001"}},
      {"aniversários de 15/03 a 20/04", niver, {"00001", "00002"}},
      {"só a data inicial", soInicial, {"00001", "00002", "00003", "00120", "00121"}},
      {"colaboradores 9 e 10", colab, {"9", "10"}},
      {"todos os colaboradores", f(frmccrCartasMala::Colaboradores), {"9", "10", "11"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmccrCartasMala::Seleciona(c.filtro);
    EXPECT_EQ(codigos(), c.codigos);
  }

  // What a row holds: a customer with its billing address, RG and birth date; a supplier and a
  // collaborator without them; a collaborator's CEP that is not all digits as Null.
  frmccrCartasMala::Seleciona(f(frmccrCartasMala::Clientes));
  EXPECT_EQ(linha("00001"), QStringList({Sessao::EstacaoRelatorio(), "11122233344", "ANA LIMA", "RUA A, 1", "CENTRO", "80010000",
                                         "CURITIBA", "PR", "3333-1111", "RUA COBRANCA", "BATEL", "80020000",
                                         "CURITIBA", "PR", "12.345.678-9", "00001", "1980-03-15", "0"}));
  EXPECT_EQ(linha("00121").at(16), "<null>") << "a customer without a birth date";
  frmccrCartasMala::Seleciona(f(frmccrCartasMala::Fornecedores));
  EXPECT_EQ(linha("00004"), QStringList({Sessao::EstacaoRelatorio(), "0", "DROGAS SA", "AV B, 2", "", "<null>", "LONDRINA", "PR", "",
                                         "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "00004", "<null>",
                                         "0"}));
  frmccrCartasMala::Seleciona(f(frmccrCartasMala::Colaboradores));
  EXPECT_EQ(linha("9").at(5), "<null>");
  EXPECT_EQ(linha("10").at(5), "80030000");
  EXPECT_EQ(linha("10").at(1), "0");
}

TEST_P(MalaTest, ChecagensRecusamAntesDeMudarATabela) {
  auto j = abre();
  j->cmdOK_Click();  // every customer
  ASSERT_EQ(codigos().size(), 5);
  cnnBanco.Execute("update spool_mala_direta set cf_status = -1 where cf_codigo = '00003'");

  struct Caso {
    const char* nome;
    std::function<void()> prepara;
    const char* texto;
    QWidget* foco;
  };
  const std::vector<Caso> casos = {
      {"códigos de cliente",
       [&] {
         j->tdbCodinicial->setText("00200");
         j->tdbCodFinal->setText("00120");
       },
       "O Código inicial não pode ser maior que o código final.", j->tdbCodinicial},
      {"aniversário virando o ano",
       [&] {
         j->tdbCodinicial->setText("0");
         j->tdbInicial->setTexto("1512");
         j->tdbFinal->setTexto("1501");
       },
       "A data do nascimento inicial não pode ser maior que a data final!", j->tdbInicial},
      {"códigos de colaborador",
       [&] {
         j->optColab->setChecked(true);
         j->tdbInicialColab->setText("10");
         j->tdbFinalColab->setText("9");
       },
       "O Código inicial não pode ser maior que o código final.", j->tdbInicialColab},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    msgs().reset();
    msgs().answer(1);
    c.prepara();
    j->cmdOK_Click();
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.texto));
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_TRUE(c.foco->hasFocus());
    EXPECT_EQ(codigos().size(), 5) << "the work rows stay";
    EXPECT_EQ(marcados(), QStringList({"00003"}));
  }
  EXPECT_TRUE(j->tdbInicial->vazia()) << "the refused birthday is emptied";
  // The customer codes are filled with zeros when left; the hidden frame's checks are skipped.
  j->tdbCodinicial->setText("7");
  j->tdbCodigo_Validate(j->tdbCodinicial);
  EXPECT_EQ(j->tdbCodinicial->text(), "00007");
  j->tdbInicialColab->setText("");
  j->tdbFinalColab->setText("10");
  j->optClientes->setChecked(true);
  j->tdbCodinicial->setText("99999");
  j->optColab->setChecked(true);
  j->cmdOK_Click();
  EXPECT_EQ(codigos(), QStringList({"9", "10"})) << "an emptied collaborator box reads 0";
}

TEST_P(MalaTest, UmaInsercaoQueFalhaGuardaASelecaoAnteriorESuasMarcas) {
  frmccrCartasMala::Seleciona(todos(frmccrCartasMala::Fornecedores));
  cnnBanco.Execute("update spool_mala_direta set cf_status = -1 where cf_codigo = '00004'");
  // The third supplier's insert is refused by the database.
  cnnBanco.Execute("update clifor set cf_nome = 'FALHA' where cf_codigo = '00121'");
  recusaInsercao("FALHA");
  auto j = abre();
  msgs().answer(1);
  j->cmdOK_Click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Erro na atualização do Grid, Erro nº. -> "))
      << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].title, "Mala Direta");
  EXPECT_EQ(codigos(), QStringList({"00002", "00004", "00121"}));
  EXPECT_EQ(marcados(), QStringList({"00004"}));
}

TEST_P(MalaTest, MarcasDeCadaEstacaoFicamSeparadas) {
  strEstacao = "ESTACAO2";
  frmccrCartasMala::Seleciona(todos(frmccrCartasMala::Fornecedores));
  cnnBanco.Execute("update spool_mala_direta set cf_status = -1 where cf_codigo = '00002'");
  strEstacao = "ESTACAO1";
  auto j = abre();
  j->cmdOK_Click();
  EXPECT_EQ(j->cmdSelecionar->text(), "Marca Todos");
  j->cmdSelecionar_Click();
  EXPECT_EQ(j->cmdSelecionar->text(), "Desmarca Todos");
  EXPECT_EQ(marcados().size(), 5);
  EXPECT_EQ(marcados("ESTACAO2"), QStringList({"00002"}));
  EXPECT_EQ(codigos("ESTACAO2").size(), 3);
  j->cmdSelecionar_Click();
  EXPECT_EQ(j->cmdSelecionar->text(), "Marca Todos");
  EXPECT_TRUE(marcados().isEmpty());
  EXPECT_EQ(marcados("ESTACAO2"), QStringList({"00002"}));

  // Reopened, the window shows the same rows and marks.
  cnnBanco.Execute("update spool_mala_direta set cf_status = -1 where cf_codigo = '00120' and cf_estacao = ?",
                   {Sessao::EstacaoRelatorio()});
  j.reset();
  auto k = abre();
  EXPECT_EQ(k->grdClientes->RowCount(), 5);
  EXPECT_EQ(k->cmdSelecionar->text(), "Marca Todos");
  EXPECT_EQ(k->grdClientes->Celula(4, colunaGrade(*k, "cf_status")).toInt(), -1);  // EDU, fourth by name
}

TEST_P(MalaTest, GradeEditaSoAMarcaEORgEPesquisa) {
  auto j = abre();
  j->cmdOK_Click();
  widgets::ListGrid& g = *j->grdClientes;
  ASSERT_EQ(g.RowCount(), 5);
  const int marca = colunaGrade(*j, "cf_status"), rg = colunaGrade(*j, "cf_insest"), nome = colunaGrade(*j, "cf_nome");
  EXPECT_EQ(marca, 0);
  EXPECT_EQ(g.model()->headerData(rg, Qt::Horizontal).toString(), "RG ");

  // The name is refused before its editor opens; the RG is typed and written to the work row.
  g.setFocus();
  auto editor = [&]() -> QLineEdit* {
    QWidget* f = QApplication::focusWidget();
    return f && f != &g ? qobject_cast<QLineEdit*>(f) : nullptr;
  };
  g.setCurrentIndex(g.model()->index(1, nome));
  QTest::keyClick(&g, 'X');
  EXPECT_EQ(editor(), nullptr);
  g.setCurrentIndex(g.model()->index(1, rg));
  QTest::keyClick(&g, '9');
  ASSERT_NE(editor(), nullptr);
  QTest::keyClicks(editor(), ".876.543");
  QTest::keyClick(editor(), Qt::Key_Return);
  QApplication::processEvents();
  // The mark: ticked through the check box's cell, written when the row is left.
  g.setCurrentIndex(g.model()->index(1, marca));
  g.model()->setData(g.model()->index(1, marca), Qt::Checked, Qt::CheckStateRole);
  ASSERT_TRUE(g.GravaLinha());
  EXPECT_EQ(marcados(), QStringList({"00002"}));
  EXPECT_EQ(valorSql("select cf_insest from spool_mala_direta where cf_codigo = '00002'").toString(), "9.876.543");

  // Search: first match, next match, and a value no cell holds.
  j->cmbColunas->setCurrentIndex(j->cmbColunas->findText("CIDADE"));
  j->cmbCondicoes->setCurrentIndex(j->cmbCondicoes->findText("IGUAL"));
  j->tdbValor->setText("curitiba");
  j->cmdProcura_Click();
  EXPECT_EQ(g.Row(), 1);
  j->cmdProximo_Click();
  EXPECT_EQ(g.Row(), 3);
  j->cmbCondicoes->setCurrentIndex(j->cmbCondicoes->findText("CONTENDO"));
  j->tdbValor->setText("RECIFE");
  msgs().answer(1);
  j->cmdProximo_Click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Valor não encontrado");
  EXPECT_EQ(msgs().shown[0].title, "Cadastro de Associados");
  EXPECT_EQ(g.Row(), 3);
  QStringList colunas;
  for (int i = 0; i < j->cmbColunas->count(); ++i)
    colunas << j->cmbColunas->itemText(i) + "=" + j->cmbColunas->itemData(i).toString();
  EXPECT_EQ(colunas.join(","), QString::fromUtf8("CÓDIGO=0,NOME=1,DOCUMENTO=2,ENDEREÇO=3,BAIRRO=4,CIDADE=5,ESTADO=6,"
                                                 "CEP=7,NASCIMENTO=8,ENDEREÇO C.=9,BAIRRO C.=10,CIDADE C.=11,"
                                                 "UF C.=12,RG =14"));

  // A heading's sort stays over the rows of the next selection.
  ASSERT_TRUE(g.Ordena(colunaGrade(*j, "cf_codigo"), Qt::DescendingOrder));
  j->cmdOK_Click();
  EXPECT_EQ(g.Celula(1, colunaGrade(*j, "cf_codigo")).toString(), "00121");
}

TEST_P(MalaTest, F7PeloRoteadorRodaASelecao) {
  auto j = abre();
  objFormAtivo = j.get();
  ProtocoloBotoes::AtivaBotoes();
  QTest::keyClick(j->tdbValor, Qt::Key_F7);
  EXPECT_EQ(codigos().size(), 5);
  // Groups: the enabled ones after "<todos os Grupos>", the first chosen.
  EXPECT_EQ(j->cmbGrupo->count(), 2);
  EXPECT_EQ(j->cmbGrupo->itemText(0), "<todos os Grupos>");
  EXPECT_EQ(j->cmbGrupo->currentIndex(), 0);
  EXPECT_EQ(j->tdbCodinicial->text(), "00000");
}

// The window's selection over 20 and 200 more customers: counted by the delaying proxy
// (tests/support/rede/IdasEscala.h); on SQLite the same selection, uncounted.
TEST_P(MalaTest, ASelectionTakesTheSameRoundTripsWhateverItsParties) {
  auto j = abre();
  int feitos = 0;
  testkit::ConfereEscalaNosMotores(
      "mala direta selecionada", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        for (; feitos < n; ++feitos)
          cnnBanco.Execute("insert into clifor (cf_docto, cf_codigo, cf_nome, cf_status, cf_ender, cf_cidade, cf_uf) "
                           "values (?, ?, ?, 4, 'RUA D, 4', 'CURITIBA', 'PR')",
                           {QStringLiteral("9%1").arg(feitos, 10, 10, QLatin1Char('0')),
                            QStringLiteral("%1").arg(20000 + feitos), QStringLiteral("CLIENTE Nº %1").arg(feitos)});
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        j->cmdOK_Click();
        ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown[0].text.toStdString();
        const QStringList c = codigos();
        EXPECT_EQ(c.filter(QRegularExpression("^2\\d{4}$")).size(), n);
        EXPECT_EQ(linha(QStringLiteral("%1").arg(20000 + n - 1)).value(2), QStringLiteral("CLIENTE Nº %1").arg(n - 1));
      });
}

VESK_DB_SUITE(MalaTest);

}  // namespace
