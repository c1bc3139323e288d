// Each register's own rules: its further fields and checks, its key, its type or scope, and
// the keys and Enter ring of the window.

#include "RegistrosFixture.h"

#include "common/shell/Despacho.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/tests/Janelas.h"
#include "customers/ZeltoBrumo.h"
#include "common/shell/frmMenu.h"
#include "platform/crypto/Cifra.h"
#include "tests/support/main/PdfText.h"

#include <QGroupBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace registrostest;

namespace {

class Proprios : public RegistrosTest {
 protected:
  const Registro& membro(const char* janela) {
    for (const Registro& r : Todos())
      if (QLatin1String(r.janela) == QLatin1String(janela)) return r;
    throw std::runtime_error(janela);
  }
  template <class T>
  T* abreComo(const char* janela) {
    return qobject_cast<T*>(abre(membro(janela)));
  }
};

}  // namespace

TEST_P(Proprios, SpeciesKeepTheChequeFlagAndNeverDeleteForAnEmptyCode) {
  auto* w = abreComo<frmcadEspecies>("frmcadEspecies");
  ASSERT_NE(w, nullptr);
  w->chave->setText("3");
  w->descricao->setText("cheque");
  w->chkCheque->setChecked(true);
  w->Incluir();
  semMensagem();
  cnnBanco.Execute("insert into especies (esp_codigo, esp_descricao, esp_cheque) values (4, 'X', null)");
  EXPECT_EQ(valor("select esp_cheque from especies where esp_codigo = 3").toString(), "S");
  fecha(w);
  w = abreComo<frmcadEspecies>("frmcadEspecies");
  EXPECT_TRUE(w->chkCheque->isChecked());
  w->Proximo();
  EXPECT_FALSE(w->chkCheque->isChecked());  // a Null cheque flag is not a cheque
  w->Atualiza();
  EXPECT_EQ(valor("select esp_cheque from especies where esp_codigo = 4").toString(), "N");

  // Enter goes from the cheque flag to the disabled flag, and from there to the key.
  w->chkCheque->setFocus();
  QTest::keyClick(w->chkCheque, Qt::Key_Return);
  EXPECT_TRUE(w->chkDesab->hasFocus() || QApplication::focusWidget() == nullptr);
  fecha(w);
}

TEST_P(Proprios, DocumentTypesCheckTheAbbreviationAfterTheDescriptionAndKeepTheInvoiceMark) {
  auto* w = abreComo<frmcadTipoDocto>("frmcadTipoDocto");
  ASSERT_NE(w, nullptr);
  w->chave->setText("0");
  w->descricao->setText("  ");
  w->Incluir();
  esperaMensagem("Código de Tipos de Documentos não pode ser zero.", 64, "Consistência");
  w->chave->setText("1");
  w->Incluir();
  esperaMensagem("Descrição não pode ser em branco.", 64, "Consistência");
  w->descricao->setText("duplicata");
  w->tdbDescAbrev->setText("  ");
  w->Incluir();
  esperaMensagem("Descrição Abreviada não pode ser em branco.", 64, "Consistência");
  w->tdbDescAbrev->setText("dup");
  w->Chkfatura->setChecked(true);
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select tip_desc_abrev from tipo_docto where tip_codigo = 1").toString(), "DUP");
  EXPECT_EQ(valor("select tip_fatura from tipo_docto where tip_codigo = 1").toString(), "S");
  EXPECT_EQ(w->windowTitle(), "Cadastro de Tipo de Documento - [Registros Atuais: 1]");
  w->Primeiro();
  EXPECT_TRUE(w->Chkfatura->isChecked());
  EXPECT_EQ(w->tdbDescAbrev->text(), "DUP");
  EXPECT_EQ(w->windowTitle(), "Cadastro de Tipo de Documentos - [Registros Atuais: 1]");
  // The rows belong to no company: another current company sees and writes the same row.
  intEmpresa = 2;
  w->descricao->setText("outra empresa");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select tip_descricao from tipo_docto where tip_codigo = 1").toString(), "OUTRA EMPRESA");
  intEmpresa = 1;
  fecha(w);
}

TEST_P(Proprios, MaintenanceTypesAreDeletedWithoutAnyProbeAndTheTwoDigitCodeIsNotCut) {
  cnnBanco.Execute("insert into tipo_manutencao (man_codigo, man_descricao, man_desabilitado) values (99, 'ULTIMO', 'N')");
  auto* w = abreComo<frmcadTipoManut>("frmcadTipoManut");
  ASSERT_NE(w, nullptr);
  w->Limpar();
  QTest::keyClick(w->chave, Qt::Key_F5);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.contains("100"));
  msgs().shown.clear();
  EXPECT_TRUE(w->chave->text().isEmpty());
  w->chave->setText("99");
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do Tipo de Manutenção?", 292, "Exclusão Tabela Tipo Manutenção");
  EXPECT_EQ(valor("select count(*) from tipo_manutencao").toInt(), 0);
  fecha(w);
}

TEST_P(Proprios, FiscalClassesKeepTheCodeAsTypedAndTheSameCodeLivesInAnotherCompany) {
  cnnBanco.Execute("insert into clasfiscal (emp_codigo, cf_codigo, cf_descr, cf_desabilitado) values (2, 'a', 'X', 'N')");
  auto* w = abre(membro("frmcadClasFiscal"));
  ASSERT_NE(w, nullptr);
  w->chave->setText("a");
  w->descricao->setText("minúscula");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select cf_descr from clasfiscal where emp_codigo = 1 and cf_codigo = 'a'").toString(), "MINÚSCULA");
  w->chave->setText("a");
  w->descricao->setText("de novo");
  w->Incluir();
  esperaMensagem("Classificação fiscal já cadastrada.", 16, "Inclusão Tabela clasfiscal");
  fecha(w);
}

TEST_P(Proprios, NaturesKeyOnCodeAndComplementWithinTheCompany) {
  auto* w = abreComo<frmcadNatOper>("frmcadNatOper");
  ASSERT_NE(w, nullptr);
  // After Limpar: outgoing, no flags.
  EXPECT_TRUE(w->optTipo[1]->isChecked());
  EXPECT_FALSE(w->chkFatura->isChecked() || w->chkEstoque->isChecked() || w->chkRelatorios->isChecked());

  w->chave->setText("5102");
  w->descricao->setText("venda");
  w->Incluir();
  esperaMensagem("Informe o complemento.", 64, "Consistência");
  w->tdbComp->setText("a");
  w->optTipo[0]->setChecked(true);
  w->chkFatura->setChecked(true);
  w->chkRelatorios->setChecked(true);
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select no_tipo from nat_operacao where no_codigo = '5102' and no_comp = 'A'").toInt(), 0);
  EXPECT_EQ(valor("select no_fatura from nat_operacao where no_codigo = '5102'").toInt(), 1);
  EXPECT_EQ(valor("select no_estoque from nat_operacao where no_codigo = '5102'").toInt(), 0);
  EXPECT_EQ(valor("select no_relatorios from nat_operacao where no_codigo = '5102'").toInt(), 1);

  // The same code with another complement is another nature; the same pair is refused.
  w->chave->setText("5102");
  w->tdbComp->setText("B");
  w->descricao->setText("venda b");
  w->Incluir();
  semMensagem();
  w->chave->setText("5102");
  w->tdbComp->setText("b");
  w->descricao->setText("repetida");
  w->Incluir();
  esperaMensagem("Natureza da operação já cadastrada.", 16, "Inclusão Tabela nat_operacao");

  // The update and the deletion act on the typed pair.
  w->Limpar();
  w->chave->setText("5102");
  w->tdbComp->setText("B");
  w->descricao->setText("alterada");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select no_descr from nat_operacao where no_comp = 'B'").toString(), "ALTERADA");
  EXPECT_EQ(valor("select no_descr from nat_operacao where no_comp = 'A'").toString(), "VENDA");
  msgs().answer(ui::Yes);
  w->Excluir();
  msgs().shown.clear();
  EXPECT_EQ(valor("select count(*) from nat_operacao").toInt(), 1);
  EXPECT_EQ(valor("select no_comp from nat_operacao").toString(), "A");

  // A search by complement alone.
  w->Limpar();
  w->tdbComp->setText("a");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_TRUE(w->optTipo[0]->isChecked());
  fecha(w);

  // Another company may have the same pair.
  intEmpresa = 2;
  w = abreComo<frmcadNatOper>("frmcadNatOper");
  w->chave->setText("5102");
  w->tdbComp->setText("A");
  w->descricao->setText("outra");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select count(*) from nat_operacao").toInt(), 2);
  intEmpresa = 1;
  fecha(w);
}

TEST_P(Proprios, OperationsKeepOneListPerTypeChosenByToolBarOrRow) {
  cnnBanco.Execute("insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe, odc_desabilitado) "
                   "values (1, 'B', 'BANCO UM', 0, 'N')");
  cnnBanco.Execute("insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe, odc_desabilitado) "
                   "values (5, 'B', 'BANCO CINCO', 1, 'N')");
  ExecutaBotaoCadastro("btnCadDebCredBancos");
  auto* w = qobject_cast<frmcadOperDC*>(Formularios::Carregada("frmcadOperDC"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->TipoOperacao(), "B");
  EXPECT_EQ(w->fraOpcao->title(), "Bancos");
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 2);
  EXPECT_TRUE(w->itens["btbBancos"]->isChecked());

  // The cash tool switches the same window; the number 1 lives once per type.
  ExecutaBotaoCadastro("btnCadDebCredCaixa");
  EXPECT_EQ(Formularios::Carregada("frmcadOperDC"), w);
  EXPECT_EQ(w->fraOpcao->title(), "Caixa");
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 0);
  EXPECT_TRUE(w->optClasse[2]->isChecked());  // cleared: "Nulo"
  QTest::keyClick(w->chave, Qt::Key_F5);
  EXPECT_EQ(w->chave->text(), "1");
  w->descricao->setText("caixa um");
  w->optClasse[1]->setChecked(true);
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select odc_classe from operacoes_dc where odc_tipo = 'C' and odc_num = 1").toInt(), 1);
  w->chave->setText("1");
  w->descricao->setText("de novo");
  w->Incluir();
  esperaMensagem("Operação já cadastrada.", 16, "Inclusão Tabela operacoes_dc");

  // The commission item's caption, then a commission row's frame caption.
  cnnBanco.Execute("insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe, odc_desabilitado) "
                   "values (2, 'M', 'COMISSAO', 2, 'N')");
  w->btbOpcoes_ItemClick(w->itens["btbComissao"]);
  EXPECT_EQ(w->fraOpcao->title(), "Movimento de Comissão");  // shown through the row
  EXPECT_EQ(w->TipoOperacao(), "M");
  EXPECT_EQ(w->chave->text(), "2");
  w->descricao->setText("* ");
  w->chave->clear();
  w->Procurar();  // "*" alone: every operation of the type
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);

  // A type whose tool is disabled for the user leaves the bar.
  Menu::Barra().setEnabled("btnCadDebCredBancos", false);
  w->RetiraOpcoes();
  EXPECT_FALSE(w->itens.contains("btbBancos"));
  EXPECT_EQ(w->findChild<QToolButton*>("btbBancos"), nullptr);
  Menu::Barra().setEnabled("btnCadDebCredBancos", true);
  w->RetiraOpcoes();
  EXPECT_FALSE(w->itens.contains("btbBancos"));
  fecha(w);
}

// The print reads the operation shown first and then lists the window's rows (its last
// search), whatever operation the number box names; an empty box counts as 0 and prints too;
// an operation that cannot be read prints nothing.
TEST_P(Proprios, OperationsPrintTheWindowsRowsAfterReadingTheOperationShown) {
  for (const char* s : {"insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe, odc_desabilitado)"
                        " values (1, 'B', 'BANCO UM', 0, 'N')",
                        "insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe, odc_desabilitado)"
                        " values (2, 'B', 'TARIFA', 1, 'N')",
                        "insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe, odc_desabilitado)"
                        " values (3, 'B', 'BANCO TRES', 2, 'N')",
                        "insert into operacoes_dc (odc_num, odc_tipo, odc_descricao, odc_classe, odc_desabilitado)"
                        " values (4, 'C', 'BANCO NO CAIXA', 0, 'N')"})
    ASSERT_TRUE(cnnBanco.Execute(QString::fromLatin1(s))) << s;
  relatoriotest::Janelas janelas;
  ExecutaBotaoCadastro("btnCadDebCredBancos");
  auto* w = qobject_cast<frmcadOperDC*>(Formularios::Carregada("frmcadOperDC"));
  ASSERT_NE(w, nullptr);
  w->chave->clear();
  w->descricao->setText("banco");
  w->Procurar();
  semMensagem();
  ASSERT_EQ(w->adoRSCadastro.RecordCount(), 2);
  w->Proximo();
  ASSERT_EQ(w->chave->text(), "3");

  // The lines of the list's pages between the headings and the footer.
  auto imprime = [&]() -> QStringList {
    janelas.mostradas = 0;
    janelas.paginas.reset();
    [&] { ASSERT_TRUE(QMetaObject::invokeMethod(w, "Imprimir")); }();  // as the toolbar calls it
    if (janelas.mostradas != 1 || !janelas.paginas) return {QStringLiteral("(no preview)")};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("acrOperDC.pdf"));
    report::exportPdf(*janelas.paginas, pdf);
    QStringList linhas;
    for (const QStringList& p : reporttest::pdfPagesOf(pdf)) {
      // The headings' line, which ends with "Evento".
      const int i = int(p.indexOf(QRegularExpression(QStringLiteral(".*Evento"))));
      EXPECT_GE(i, 0) << p.join(u'\n').toStdString();
      for (int j = i + 1; j >= 1 && j < p.size() && !p[j].startsWith(QStringLiteral("acrOperDC.rdf")); ++j) linhas << p[j];
    }
    return linhas;
  };
  const QStringList daJanela = {"1 BANCO UM Crédito", "3 BANCO TRES Nulo"};
  struct Caso {
    const char* numero;  // in the number box
    const char* porque;
  };
  for (const Caso& c : {Caso{"3", "the operation shown"}, Caso{"2", "an operation outside the search"},
                        Caso{"", "an empty box"}}) {
    SCOPED_TRACE(c.porque);
    w->adoRSCadastro.MoveLast();
    w->chave->setText(QString::fromLatin1(c.numero));
    const QStringList linhas = imprime();
    semMensagem();
    EXPECT_EQ(linhas, daJanela);
    EXPECT_TRUE(janelas.paginas && janelas.paginas->pageText(0).contains(QStringLiteral("Bancos")));
    EXPECT_EQ(w->adoRSCadastro.AbsolutePosition(), 2);  // back on the row shown
  }

  // The operation cannot be read: the open routine tells it and no list is shown.
  cnnBanco.Execute(QStringLiteral("drop table operacoes_dc"));  // raises when it fails
  w->chave->setText("3");
  janelas.mostradas = 0;
  ASSERT_TRUE(QMetaObject::invokeMethod(w, "Imprimir"));
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QStringLiteral("Não foi possível abrir a tabela!\r")));
  EXPECT_EQ(msgs().shown[0].title, QStringLiteral("Erro na Abertura da Tabela"));
  msgs().shown.clear();
  EXPECT_EQ(janelas.mostradas, 0);
}

TEST_P(Proprios, AccountsNeedTypeNatureAndDateAndFollowTheAccountNumber) {
  auto* w = abreComo<frmcadPlanoContas>("frmcadPlanoContas");
  ASSERT_NE(w, nullptr);
  w->chave->setText("10");
  w->descricao->setText("caixa");
  w->Incluir();
  esperaMensagem("Tipo não pode ser em branco.", 64, "Consistência");
  w->cmbTipo->setCurrentIndex(2);
  w->Incluir();
  esperaMensagem("Natureza não pode ser em branco.", 64, "Consistência");
  w->cmbNatureza->setCurrentIndex(0);
  w->Incluir();
  esperaMensagem("A data deve ser preenchida.", 64, "Consistência");
  w->tdbDt_Saldo->setText("31022026");
  w->Incluir();
  esperaMensagem("Data inválida.", 64, "Consistência");
  EXPECT_EQ(valor("select count(*) from plano_contas").toInt(), 0);
  w->tdbDt_Saldo->setText("28022026");
  w->tdbSaldo_Ini->setText("1.234,56");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select pc_tipo from plano_contas where pc_codigo = 10").toString(), "R");
  EXPECT_EQ(valor("select pc_natureza from plano_contas where pc_codigo = 10").toString(), "F");
  EXPECT_TRUE(vb::IsNull(valor("select pc_conta from plano_contas where pc_codigo = 10")));
  EXPECT_EQ(valor("select pc_dtsaldo from plano_contas where pc_codigo = 10").toDateTime().date(), QDate(2026, 2, 28));
  EXPECT_EQ(valor("select pc_saldoini * 100 from plano_contas where pc_codigo = 10").toLongLong(), 123456);

  // A summary account keeps its points and inner blanks; the rows follow the account number.
  w->chave->setText("2");
  w->descricao->setText("ativo");
  w->cmbTipo->setCurrentIndex(0);
  w->cmbNatureza->setCurrentIndex(1);
  w->tdbDt_Saldo->setText("01012026");
  w->tdbConta->setText("0102");
  w->Incluir();
  semMensagem();
  const QString guardada = valor("select pc_conta from plano_contas where pc_codigo = 2").toString();
  EXPECT_TRUE(guardada.startsWith("01.02.")) << guardada.toStdString();
  EXPECT_FALSE(guardada.endsWith(' '));
  cnnBanco.Execute("update plano_contas set pc_conta = '09.99' where pc_codigo = 2");
  cnnBanco.Execute("update plano_contas set pc_conta = '00.01' where pc_codigo = 10");
  cnnBanco.Execute("insert into plano_contas (emp_codigo, pc_codigo, pc_descricao, pc_tipo, pc_natureza, pc_conta, "
                   "pc_desabilitado) values (1, 30, 'PRIMEIRA', 'X', 'V', '01.01.  .   .', 'N')");
  fecha(w);
  w = abreComo<frmcadPlanoContas>("frmcadPlanoContas");
  EXPECT_EQ(w->chave->text(), "10");
  w->Proximo();
  EXPECT_EQ(w->chave->text(), "30");
  EXPECT_EQ(w->cmbTipo->currentText(), "Receita");  // an unknown letter keeps the choice shown
  EXPECT_EQ(w->cmbNatureza->currentText(), "Variável");
  w->Proximo();
  EXPECT_EQ(w->chave->text(), "2");
  w->Primeiro();
  EXPECT_EQ(w->tdbSaldo_Ini->text(), "1.234,56");
  EXPECT_EQ(w->tdbDt_Saldo->text(), "28/02/2026");

  // The account-number search, as the window stores a summary account.
  w->Limpar();
  w->tdbConta->setText("0101");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 1);
  EXPECT_EQ(w->chave->text(), "30");
  fecha(w);
}

TEST_P(Proprios, AccountsWithoutARowToDeleteAskFirstThenSayThereIsNone) {
  cnnBanco.Execute("insert into plano_contas (emp_codigo, pc_codigo, pc_descricao) values (2, 77, 'OUTRA EMPRESA')");
  auto* w = abreComo<frmcadPlanoContas>("frmcadPlanoContas");
  ASSERT_NE(w, nullptr);
  // An empty key, then a key stored only for another company: the question, then the notice
  // whatever the answer.
  for (auto [chave, resposta] : {std::pair{"", ui::No}, std::pair{"77", ui::Yes}}) {
    SCOPED_TRACE(chave);
    w->chave->setText(chave);
    msgs().answer(resposta);
    msgs().answer(ui::OK);
    w->Excluir();
    ASSERT_EQ(msgs().shown.size(), 2);
    EXPECT_EQ(msgs().shown[0].text, "Confirma Exclusão do Plano de Contas?");
    EXPECT_EQ(msgs().shown[1].text, "Não existem registros a serem excluídos!");
    EXPECT_EQ(msgs().shown[1].style, 48);
    EXPECT_EQ(msgs().shown[1].title, "Exclusão de conta contábil");
    msgs().shown.clear();
  }
  EXPECT_EQ(valor("select count(*) from plano_contas").toInt(), 1);
  fecha(w);
}

TEST_P(Proprios, KeysReachTheRouterOnReleaseAndEnterFollowsTheRing) {
  auto* w = abreComo<frmcadNatOper>("frmcadNatOper");
  ASSERT_NE(w, nullptr);
  cnnBanco.Execute("insert into nat_operacao (emp_codigo, no_codigo, no_comp, no_descr, no_desabilitado) "
                   "values (1, '1', 'A', 'UM', 'N')");
  menu->show();
  QApplication::setActiveWindow(menu.get());
  w->activateWindow();
  w->setFocus();
  w->descricao->setText("x");
  QTest::keyPress(w->descricao, Qt::Key_F7);
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 0);  // nothing on the press
  QTest::keyRelease(w->descricao, Qt::Key_F7);
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela nat_operacao");

  w->optTipo[0]->setFocus();
  QTest::keyClick(w->optTipo[0], Qt::Key_Return);
  EXPECT_TRUE(w->optTipo[1]->hasFocus());
  QTest::keyClick(w->optTipo[1], Qt::Key_Return);
  EXPECT_TRUE(w->chkFatura->hasFocus());
  w->chkDesab->setFocus();
  QTest::keyClick(w->chkDesab, Qt::Key_Return);
  EXPECT_TRUE(w->chave->hasFocus());
  fecha(w);
}

TEST_P(Proprios, TerminalsLiveWithinTheCompanyAndEstablishmentAndAreChargedToAParty) {
  cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, cf_docto, pos_abrev, "
                   "pos_desabilitado) values (1, 2, 1, 'OUTRA LOJA', 'D1', 'X', 'N')");
  auto* w = abreComo<frmcadPOS>("frmcadPOS");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->adoRSCadastro.RecordCount(), 0);  // establishment 1 only
  EXPECT_EQ(w->tdbsenha->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w->ucsCliente->caption(), "Cliente");
  QTest::keyClick(w->chave, Qt::Key_F5);
  EXPECT_EQ(w->chave->text(), "1");
  w->descricao->setText("rede loja um");
  w->Incluir();
  esperaMensagem("Selecione o cliente!", 64, "Consistência");
  // The selector offers parties of status 2 or more, read when asked: one registered after
  // the window opened is found; the supplier (status 0) is not.
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status) values ('D2', 'NOVA ADMINISTRADORA', 3)");
  const auto procura = [&](const char* nome) {
    w->ucsCliente->txtNome->clear();
    QTest::keyClicks(w->ucsCliente->txtNome, nome);
    QTest::keyClick(w->ucsCliente->txtNome, Qt::Key_Return);
  };
  procura("FORNECEDOR");
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela clifor");
  EXPECT_TRUE(w->documentoCliente().isEmpty());
  procura("nova");
  EXPECT_EQ(w->documentoCliente(), "D2");
  EXPECT_EQ(w->ucsCliente->Nome(), "NOVA ADMINISTRADORA");
  // Document "0" chooses none.
  w->setDocumentoCliente("0");
  EXPECT_TRUE(w->documentoCliente().isEmpty());
  w->Incluir();
  esperaMensagem("Selecione o cliente!", 64, "Consistência");
  procura("nova");
  w->Incluir();
  esperaMensagem("Descrição abreviada não pode ser em branco.", 64, "Consistência");
  w->tdbDescAbrev->setText("  ");  // blanks pass
  w->tdbsenha->setText("segredo");
  relatorio::setEscolhaArquivo([](const relatorio::PedidoArquivo& p) {
    EXPECT_FALSE(p.salvar);
    EXPECT_EQ(p.extensaoPadrao, ".sc$");
    return QStringLiteral("/tmp/rede.sc$");
  });
  w->cmdScript_Click();
  relatorio::setEscolhaArquivo([](const relatorio::PedidoArquivo&) { return QString(); });
  w->cmdScript_Click();  // cancelled: the previous choice stays
  relatorio::setEscolhaArquivo({});
  EXPECT_EQ(w->tdbScript->text(), "/tmp/rede.sc$");
  w->Incluir();
  semMensagem();
  const QString onde = " from pos where emp_codigo = 1 and est_codigo = 1 and pos_numero = 1";
  EXPECT_EQ(valor("select pos_ultdocto" + onde).toInt(), 0);
  EXPECT_TRUE(vb::IsNull(valor("select pos_cod_acesso" + onde)));
  EXPECT_EQ(valor("select cf_docto" + onde).toString(), "D2");
  EXPECT_EQ(valor("select pos_scripts" + onde).toString(), "/tmp/rede.sc$");
  EXPECT_EQ(valor("select pos_conta_vencida" + onde).toString(), "N");
  EXPECT_EQ(valor("select count(*) from pos").toInt(), 2);
  // The access password is stored ciphered under the installation's key.
  const QString guardada = valor("select pos_senha_acesso" + onde).toString();
  EXPECT_FALSE(guardada.contains("segredo"));
  EXPECT_EQ(crypto::Decifra(guardada, crypto::ChaveDeTexto(strChaveCripto)), "segredo");
  EXPECT_TRUE(crypto::Decifra(guardada, crypto::ChaveDeTexto("outra chave")).isEmpty());

  w->Imprimir();  // terminals have no list design
  semMensagem();
  w->Limpar();
  EXPECT_TRUE(w->documentoCliente().isEmpty());
  w->Primeiro();
  EXPECT_EQ(w->tdbDocto->text(), "0");
  EXPECT_EQ(w->documentoCliente(), "D2");
  EXPECT_EQ(w->ucsCliente->Nome(), "NOVA ADMINISTRADORA");
  EXPECT_EQ(w->tdbsenha->text(), "segredo");
  msgs().answer(ui::Yes);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do POS?", 292, "Exclusão Tabela pos");
  EXPECT_EQ(valor("select count(*) from pos").toInt(), 1);
  EXPECT_EQ(valor("select pos_descricao from pos").toString(), "OUTRA LOJA");
  fecha(w);
}

VESK_DB_SUITE(Proprios);
