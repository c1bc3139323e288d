// The customer register: record operations, checks, search and the entry aids.

#include "customers/tests/ClientesFixture.h"

#include "common/relatorio/frmViewer.h"
#include "common/relatorio/Modal.h"
#include "customers/Buscas.h"
#include "customers/acrCliFor.h"
#include "platform/widgets/ListGrid.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/rede/IdasEscala.h"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <optional>

using namespace clientestest;

namespace {

const QString kCpf3 = "123.456.789-09";
const QString kCnpj = "11.222.333/0001-81";

class CadastroClientesTest : public ClientesTest {};

TEST_P(CadastroClientesTest, OpensEmptyAndClearsToANewNaturalPerson) {
  frmccrClientes* w = abre();
  semMensagem();
  EXPECT_EQ(w->windowTitle(), "Cadastro de Clientes - [Registros Atuais: 0]");
  EXPECT_TRUE(w->optDocto0->isChecked());
  EXPECT_EQ(w->cmbStatus->currentText(), "Cliente Ativo");
  EXPECT_EQ(w->cmbEnquadra->currentText(), "Outras");
  EXPECT_EQ(w->TdbDataCad->text(), "10/03/2026");
  EXPECT_EQ(w->TdbCEP->mascara(), Clientes::MascaraCepBrasil);
  EXPECT_EQ(w->CmbEstabe->count(), 1);
  EXPECT_EQ(w->CmbEstabe->currentIndex(), -1);
}

TEST_P(CadastroClientesTest, IncluirStoresTheRowWithItsCaseAndNullRules) {
  frmccrClientes* w = abre();
  preenche(w, kCpf1, "maria da silva");
  w->TdbApelido->setText("");
  w->tdbEMail->setText("Maria@Exemplo.COM");
  w->tdbFone->setText("(81) 3333-4444");
  w->tdbCodigo->setText("  ab12 ");
  w->Incluir();
  semMensagem();
  db::Recordset rs;
  rs.Open("select * from clifor where cf_docto = ?", cnnBanco, db::Mode::Static, {kCpf1});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value("cf_nome").toString(), "MARIA DA SILVA");
  EXPECT_TRUE(rs.value("cf_apelido").isNull());
  EXPECT_EQ(rs.value("cf_email").toString(), "maria@exemplo.com");
  EXPECT_EQ(rs.value("cf_fone").toString(), "(81) 3333-4444");
  EXPECT_EQ(rs.value("cf_codigo").toString(), "AB12");
  EXPECT_EQ(rs.value("cf_status").toInt(), 4);
  EXPECT_EQ(rs.value("cf_tipo_docto").toInt(), 0);
  EXPECT_EQ(rs.value("cf_cep").toInt(), 50100000);
  EXPECT_EQ(rs.value("cf_cepcob").toInt(), 50100000);
  EXPECT_EQ(rs.value("cf_pais").toString(), "BRASIL");
  EXPECT_EQ(rs.value("cf_uf").toString(), "PE");
  EXPECT_EQ(rs.value("cf_desabilitado").toString(), "N");
  EXPECT_EQ(rs.value("cf_datacad").toDate(), QDate(2026, 3, 10));
  EXPECT_TRUE(rs.value("con_codigo").isNull());
  EXPECT_TRUE(rs.value("con_cartao").isNull());
  EXPECT_TRUE(rs.value("cf_ccpf").isNull());
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);  // the page worked on
  EXPECT_EQ(adoRSAux6.value("cf_docto").toString(), kCpf1);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Clientes - [Registros Atuais: 1]");  // the count follows the recordset
}

TEST_P(CadastroClientesTest, IncluirRefusesAStoredDocumentOrCodeButNotTwoEmptyCodes) {
  cliente(kCpf1, "FORNECEDOR X", 0);
  cliente(kCpf2, "CLIENTE Y", 4, 0, "C1");
  frmccrClientes* w = abre();
  msgs().answerAll();
  preenche(w, kCpf1, "Outro");
  w->Incluir();
  esperaMensagem("Documento já cadastrado como Fornecedor Ativo.", 16, "Inclusão Tabela clifor");
  preenche(w, kCpf3, "Outro");
  w->tdbCodigo->setText("c1");
  w->Incluir();
  esperaMensagem("Código já cadastrado como Cliente Ativo.", 16, "Inclusão Tabela clifor");
  EXPECT_EQ(conta("select count(*) from clifor"), 2);
  w->tdbCodigo->clear();
  w->Incluir();
  semMensagem();
  w->Limpar();
  preenche(w, "000.000.000-01", "Sem CPF");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(conta("select count(*) from clifor where cf_codigo is null"), 3);  // the supplier has none either
}

// The addresses by keys: the window opens with the keys in a field; Tab from the postal code
// reaches the city (the web look-up is F1's, so a blank typed in the city starts none); from the
// billing street Tab reaches the copy button, whose Enter copies the main address.
TEST_P(CadastroClientesTest, TheAddressesByTabAndTheCopyOfTheMainAddressByEnter) {
  frmccrClientes* w = abre();
  QWidget* topo = w->window();
  topo->show();
  topo->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(topo));
  const auto foco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
  const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };
  EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget())) << foco().toStdString();
  preenche(w, kCpf1, "Nome");
  w->tdbEnderCob->clear();
  w->tdbCidadeCob->clear();
  w->TdbCEP->setFocus();
  ASSERT_EQ(foco(), "TdbCEP");
  tecla(Qt::Key_Tab);
  EXPECT_EQ(foco(), "tdbCidade");
  QTest::keyClicks(QApplication::focusWidget(), "SAO PAULO");
  EXPECT_EQ(w->tdbCidade->text(), "SAO PAULO");
  EXPECT_EQ(testkit::modals().shown, QStringList{});
  w->tdbEnderCob->setFocus();
  tecla(Qt::Key_Tab);
  ASSERT_EQ(foco(), "cmdOMesmo");
  tecla(Qt::Key_Return);
  EXPECT_EQ(w->tdbEnderCob->text(), "Rua das Flores, 10");
  EXPECT_EQ(w->tdbCidadeCob->text(), "SAO PAULO");
  tecla(Qt::Key_Tab);
  EXPECT_EQ(foco(), "tdbBairroCob");
  semMensagem();
}

TEST_P(CadastroClientesTest, ConsisteCamposStopsAtTheFirstFaultWithItsMessage) {
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome) values (7, 'EMPRESA SETE')");
  struct Caso {
    const char* nome;
    std::function<void(frmccrClientes*)> estraga;
    const char* mensagem;
    const char* titulo;
    const char* foco;
  };
  const std::vector<Caso> casos = {
      {"conveniada inexistente", [](auto* w) { w->tdbCodConv->setText("8"); }, "Conveniado não cadastrado!",
       "Cadastro de Clientes", "tdbCodConv"},
      {"documento zero", [](auto* w) { w->tdbNumDocto->setTexto("000.000.000-00"); }, "Documento não pode ser zero.",
       "Consistência", "tdbNumDocto"},
      {"CPF errado", [](auto* w) { w->tdbNumDocto->setTexto("529.982.247-26"); }, "CPF inválido! Corrija!",
       "Consistência", "tdbNumDocto"},
      {"CNPJ errado",
       [](auto* w) {
         w->optDocto1->setChecked(true);
         w->optDocto_Click();
         w->tdbNumDocto->setTexto("11.222.333/0001-80");
       },
       "CNPJ inválido! Corrija!", "Consistência", "tdbNumDocto"},
      {"nome em branco", [](auto* w) { w->tdbNome->setText("   "); }, "Nome não pode ser em branco.", "Consistência",
       "tdbNome"},
      {"sem status", [](auto* w) { w->cmbStatus->setCurrentIndex(-1); }, "Selecione o status!", "Consistência",
       "cmbStatus"},
      {"CEP curto", [](auto* w) { w->TdbCEP->setTexto("50100"); }, "CEP não pode ter menos de 8 (oito) algarismos.",
       "Consistência", "TdbCEP"},
      {"UF digitada no Brasil", [](auto* w) { w->cmbUF->setEditText("XX"); }, "UF inválida.", "Consistência", "cmbUF"},
      {"cidade de entrega", [](auto* w) { w->tdbCidadeEnt->clear(); }, "Cidade de entrega não pode ser em branco.",
       "Consistência", "tdbCidadeEnt"},
      {"CEP de cobrança", [](auto* w) { w->tdbCEPCob->clear(); },
       "CEP de cobrança não pode ter menos de 8 (oito) algarismos.", "Consistência", "tdbCEPCob"},
      {"país em branco (exterior)",
       [](auto* w) {
         w->Tdbpais->clear();
         w->TdbCEP->setTexto("123");
       },
       "País não pode ser em branco.", "Consistência", "Tdbpais"},
      {"UF vazia no exterior",
       [](auto* w) {
         w->Tdbpais->setText("ARGENTINA");
         w->cmbUFEnt->setCurrentIndex(-1);
         w->cmbUFEnt->setEditText("");
       },
       "UF inválida.", "Consistência", "cmbUFEnt"},
  };
  frmccrClientes* w = abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    w->Limpar();
    preenche(w, kCpf1, "Nome");
    c.estraga(w);
    msgs().answer(1);
    EXPECT_FALSE(w->ConsisteCampos());
    esperaMensagem(QString::fromUtf8(c.mensagem), 64, QString::fromUtf8(c.titulo));
    EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
  }
  // A state typed by keys over the entry the list had chosen (its first letter picks "SC") is
  // the entry of that text, in either case.
  for (const char* digitada : {"SP", "sp"}) {
    SCOPED_TRACE(digitada);
    w->Limpar();
    preenche(w, kCpf1, "Nome");
    w->cmbUF->setCurrentIndex(w->cmbUF->findText("SC"));
    w->cmbUF->setEditText(QString::fromLatin1(digitada));
    EXPECT_TRUE(w->ConsisteCampos());
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  }
  // A foreign address takes a postal code of any length and a typed state; agreement "0" is none.
  w->Limpar();
  preenche(w, kCpf1, "Nome");
  w->Tdbpais->setText("Argentina");
  w->TdbCEP->setTexto("123");
  msgs().answerAll();
  w->cmbUF->setEditText("BA-AR");
  esperaMensagem("Informe somente a sigla do Estado, com dois digitos", 64, "Cadastro de Clientes");
  w->tdbCodConv->setText("0");
  EXPECT_TRUE(w->ConsisteCampos());
  msgs().shown.clear();
  EXPECT_EQ(conta("select count(*) from clifor"), 0);
}

TEST_P(CadastroClientesTest, ConsisteCamposChecksTheStateRegistrationOfACompanyOnly) {
  struct Caso {
    const char* nome;
    bool empresa;
    const char* uf;
    const char* ie;
    bool aceita;
  };
  const Caso casos[] = {
      {"empresa de PE, 9 algarismos", true, "PE", "0321418-40", true},
      {"empresa de PE, 14 algarismos", true, "PE", "18.1.001.0000004-9", true},
      {"empresa de PE, dígito errado", true, "PE", "0321418-41", false},
      {"empresa sem inscrição", true, "PE", "   ", true},
      {"empresa com texto sem algarismos", true, "PE", "ISENTO", false},
      {"produtor rural de SP", true, "SP", "P-01100424.3/002", true},
      {"SP sem o P", true, "SP", "01100424.3/002", false},
      {"número de PE com UF da Bahia", true, "BA", "0321418-40", false},
      {"pessoa física: identidade", false, "PE", "1.234.567 SSP", true},
  };
  frmccrClientes* w = abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    w->Limpar();
    preenche(w, kCpf1, "Empresa");
    if (c.empresa) {
      w->optDocto1->setChecked(true);
      w->optDocto_Click();
      w->tdbNumDocto->setTexto(kCnpj);
    }
    // Only the main address's state counts; billing and delivery stay in PE.
    w->cmbUF->setCurrentIndex(Clientes_IndiceUF(c.uf));
    w->tdbIERG->setText(QString::fromUtf8(c.ie));
    if (c.aceita) {
      EXPECT_TRUE(w->ConsisteCampos());
      semMensagem();
      continue;
    }
    msgs().answer(1);
    EXPECT_FALSE(w->ConsisteCampos());
    esperaMensagem("Inscrição Estadual Inválida.", 64, "Consistência");
    EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), "tdbIERG");
  }
  // A refused registration writes nothing; a valid one is stored as typed.
  w->Limpar();
  preenche(w, kCpf1, "Empresa");
  w->optDocto1->setChecked(true);
  w->optDocto_Click();
  w->tdbNumDocto->setTexto(kCnpj);
  w->tdbIERG->setText("0321418-41");
  msgs().answer(1);
  w->Incluir();
  esperaMensagem("Inscrição Estadual Inválida.", 64, "Consistência");
  EXPECT_EQ(conta("select count(*) from clifor"), 0);
  w->tdbIERG->setText("0321418-40");
  w->Incluir();
  semMensagem();
  EXPECT_EQ(valor("select cf_insest from clifor where cf_docto = ?", {kCnpj}).toString(), "0321418-40");
}

TEST_P(CadastroClientesTest, ProcurarAppliesTheStatusAndPersonFilters) {
  cliente(kCpf1, "ANA", 4);
  cliente(kCpf2, "BRUNO", 2);
  cliente(kCpf3, "CARLA", 0);
  cliente(kCnpj, "DROGARIA EMPRESA", 4, 1);
  cliente("000.000.000-01", "EDUARDO", 5);
  frmccrClientes* w = abre();
  auto nomes = [] {
    QStringList n;
    if (!adoRSAux6.isOpen()) return n;
    for (adoRSAux6.MoveFirst(); !adoRSAux6.Eof(); adoRSAux6.MoveNext()) n << adoRSAux6.value("cf_nome").toString();
    if (adoRSAux6.RecordCount() > 0) adoRSAux6.MoveFirst();
    return n;
  };
  w->Procurar();
  EXPECT_EQ(nomes(), QStringList({"ANA"}));
  EXPECT_EQ(w->tdbNome->text(), "ANA");
  w->Limpar();
  w->cmbStatus->setCurrentIndex(2);  // Cliente/Fornecedor Ativo
  w->Procurar();
  EXPECT_EQ(nomes(), QStringList({"ANA", "BRUNO"}));
  w->Limpar();
  w->imgFiltro_Click(1);  // status filter off: every customer, no pure supplier
  EXPECT_FALSE(w->filtroStatus());
  w->Procurar();
  EXPECT_EQ(nomes(), QStringList({"ANA", "BRUNO", "EDUARDO"}));
  w->Limpar();
  w->imgFiltro_Click(3);  // person filter off too
  w->Procurar();
  EXPECT_EQ(nomes(), QStringList({"ANA", "BRUNO", "DROGARIA EMPRESA", "EDUARDO"}));
  w->imgNaoFiltro_Click(1);
  w->imgNaoFiltro_Click(3);
  EXPECT_TRUE(w->filtroStatus() && w->filtroPessoa());
  w->Limpar();
  w->tdbNome->setText("zzz");
  msgs().answer(1);
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela clifor");
  EXPECT_EQ(w->windowTitle(), "Cadastro de Clientes - [Registros Atuais: 0]");
  EXPECT_EQ(w->tdbNome->text(), "zzz");
  // A typed search value never becomes SQL text.
  w->tdbNome->setText("' or 1=1 --");
  msgs().answer(1);
  w->Procurar();
  esperaMensagem("Não existem linhas para esta condição.", 64, "Procura Tabela clifor");
}

TEST_P(CadastroClientesTest, LimparKeepsTheResultSoTheMovesShowItAgain) {
  cliente(kCpf1, "ANA", 4);
  cliente(kCpf2, "BEATRIZ", 4);
  frmccrClientes* w = abre();
  w->Procurar();
  w->Limpar();
  EXPECT_TRUE(w->tdbNome->text().isEmpty());
  w->Proximo();
  EXPECT_EQ(w->tdbNome->text(), "BEATRIZ");
  EXPECT_EQ(w->tdbNumDocto->texto(), kCpf2);
  EXPECT_EQ(w->windowTitle(), "Cadastro de Clientes - [Registros Atuais: 2]");
}

TEST_P(CadastroClientesTest, AtualizaWritesTheShownRowAndGuardsTheCode) {
  cliente(kCpf1, "ANA", 4, 0, "A1");
  cliente(kCpf2, "BEATRIZ", 4, 0, "B1");
  cnnBanco.Execute("update clifor set cf_desabilitado = null where cf_docto = ?", {kCpf1});
  frmccrClientes* w = abre();
  w->tdbNome->setText("ANA");
  w->Procurar();
  EXPECT_TRUE(w->chkDesab->isChecked());  // a Null flag shows ticked
  w->tdbCodigo->setText("b1");
  msgs().answer(1);
  w->Atualiza();
  esperaMensagem("Código já cadastrado como Cliente Ativo.", 16, "Inclusão Tabela clifor");
  w->tdbCodigo->setText("A1");
  w->tdbNome->setText("Ana Paula");
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCpf1}).toString(), "ANA PAULA");
  EXPECT_EQ(valor("select cf_desabilitado from clifor where cf_docto = ?", {kCpf1}).toString(), "S");
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCpf2}).toString(), "BEATRIZ");
  w->tdbNumDocto->setTexto(kCpf3);
  msgs().answer(1);
  w->Atualiza();
  esperaMensagem("Cliente não cadastrado.", 16, "Atualiza Tabela clifor");
  EXPECT_EQ(conta("select count(*) from clifor"), 2);
}

// A name and a nickname of the columns' full 60 characters, stored or typed, come back whole
// from a save.
TEST_P(CadastroClientesTest, ANameAndNicknameOfSixtyCharactersAreKeptWholeBySaving) {
  const QString nome = QString::fromUtf8("MARIA DAS GRAÇAS FERREIRA DE ALBUQUERQUE CAVALCANTI MONTEIRO");
  const QString apelido = QString::fromUtf8("DROGARIA E PERFUMARIA SÃO JOÃO BATISTA DO CENTRO HISTÓRICO L");
  ASSERT_EQ(nome.size(), 60);
  ASSERT_EQ(apelido.size(), 60);
  cliente(kCpf1, nome, 4, 0, "A1");
  cnnBanco.Execute("update clifor set cf_apelido = ? where cf_docto = ?", {apelido, kCpf1});
  frmccrClientes* w = abre();
  w->tdbCodigo->setText("A1");
  w->Procurar();
  EXPECT_EQ(w->tdbNome->text(), nome);
  EXPECT_EQ(w->TdbApelido->text(), apelido);
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCpf1}).toString(), nome);
  EXPECT_EQ(valor("select cf_apelido from clifor where cf_docto = ?", {kCpf1}).toString(), apelido);
  const QString digitado = QString(60, QLatin1Char('N'));
  w->tdbNome->clear();
  QTest::keyClicks(w->tdbNome, digitado + QStringLiteral("XYZ"));
  w->TdbApelido->clear();
  QTest::keyClicks(w->TdbApelido, digitado + QStringLiteral("XYZ"));
  w->Atualiza();
  semMensagem();
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCpf1}).toString(), digitado);
  EXPECT_EQ(valor("select cf_apelido from clifor where cf_docto = ?", {kCpf1}).toString(), digitado);
}

TEST_P(CadastroClientesTest, AtualizaWithAnotherCustomersDocumentFailsAndKeepsBothRows) {
  cliente(kCpf1, "ANA", 4);
  cliente(kCpf2, "BEATRIZ", 4);
  frmccrClientes* w = abre();
  w->tdbNome->setText("ANA");
  w->Procurar();
  w->tdbNumDocto->setTexto(kCpf2);
  w->tdbNome->setText("Trocada");
  msgs().answer(1);
  w->Atualiza();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("A atualização não pode ser efetuada."));
  EXPECT_EQ(msgs().shown[0].title, "Atualiza Tabela clifor");
  msgs().shown.clear();
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCpf1}).toString(), "ANA");
  EXPECT_EQ(valor("select cf_nome from clifor where cf_docto = ?", {kCpf2}).toString(), "BEATRIZ");
  EXPECT_EQ(w->tdbNome->text(), "Trocada") << "the refusal keeps what was typed";
}

TEST_P(CadastroClientesTest, ExcluirDeletesThePartyWithContactsAndBillingOnly) {
  cliente(kCpf1, "ANA", 4);
  cliente(kCpf2, "BEATRIZ", 4);
  cnnBanco.Execute("insert into contclifor (clifor_docto, ccf_cod, ccf_nome) values (?, 1, 'JOSE')", {kCpf1});
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values (?, 1, 1)", {kCpf1});
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo) values (?, 2, 1)", {kCpf1});
  cnnBanco.Execute("insert into DEPENDENTES (cf_docto, DEP_NOME) values (?, 'FILHO')", {kCpf1});
  cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr) values ('P1', 'REMEDIO')");
  cnnBanco.Execute("insert into clientes_continuo (cf_docto, prod_codigo) values (?, 'P1')", {kCpf1});
  frmccrClientes* w = abre();
  w->Procurar();
  msgs().answer(7);
  w->Excluir();
  esperaMensagem("Confirma Exclusão do Cliente?", 292, "Exclusão Tabela clifor");
  EXPECT_EQ(conta("select count(*) from clifor"), 2);
  msgs().answer(6);
  w->Excluir();
  msgs().shown.clear();
  EXPECT_EQ(conta("select count(*) from clifor"), 1);
  EXPECT_EQ(conta("select count(*) from contclifor"), 0);
  EXPECT_EQ(conta("select count(*) from clifor_fat"), 0);
  EXPECT_EQ(conta("select count(*) from DEPENDENTES"), 1);
  EXPECT_EQ(conta("select count(*) from clientes_continuo"), 1);
  EXPECT_EQ(w->tdbNome->text(), "BEATRIZ");
  msgs().answer(6);
  w->Excluir();
  msgs().shown.clear();
  EXPECT_EQ(conta("select count(*) from clifor"), 0);
  EXPECT_TRUE(w->tdbNome->text().isEmpty());
  EXPECT_EQ(adoRSAux6.RecordCount(), 0);
}

TEST_P(CadastroClientesTest, DisplayShowsForeignPostalCodesAndTheAgreementCompany) {
  cliente(kCpf1, "ANA", 4);
  cnnBanco.Execute("update clifor set cf_pais = 'ARGENTINA', cf_cep = 1234, cf_cepcob = 99, cf_cepent = 5, "
                   "cf_uf = 'BA-AR', cf_tipo_docto = null, con_codigo = 7, pos_numero = 70 where cf_docto = ?",
                   {kCpf1});
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (7, 'EMPRESA SETE', 70)");
  frmccrClientes* w = abre();
  w->imgFiltro_Click(3);
  w->Procurar();
  EXPECT_TRUE(w->optDocto1->isChecked());  // a Null person type is a legal entity
  EXPECT_EQ(w->TdbCEP->mascara(), Clientes::MascaraCepExterior);
  EXPECT_EQ(w->TdbCEP->texto(), "1234");
  EXPECT_EQ(w->tdbCEPCob->texto(), "99");
  EXPECT_EQ(w->tdbCEPEnt->texto(), "5");
  EXPECT_EQ(w->cmbUF->currentIndex(), -1);
  EXPECT_EQ(w->cmbUF->currentText(), "BA-AR");
  EXPECT_EQ(w->tdbDescConv->text(), "EMPRESA SETE");
  EXPECT_EQ(w->tdbCodPos->text(), "70");
  EXPECT_EQ(w->CmbEstabe->currentIndex(), 0);
}

// By keys on the shown window: the state the city proposed is typed over, never added to; the
// box holds the two letters typed, however it was reached. Incluir leaves the register on the
// page being worked on.
TEST_P(CadastroClientesTest, TheStateBoxHoldsTheTwoLettersTypedOverAndIncluirStaysOnItsPage) {
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('4205407', 'FLORIANÓPOLIS', 'SC')");
  frmccrClientes* w = abre();
  QWidget* topo = w->window();
  topo->show();
  topo->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(topo));
  preenche(w, kCpf1, "Maria da Conceição");
  w->cmbUF->setCurrentIndex(-1);
  w->tdbCidade->clear();
  w->tdbCidade->setFocus();
  QTest::keyClicks(w->tdbCidade, "florian");
  QTest::keyClick(w->tdbCidade, Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(w->cmbUF->currentText(), "SC");
  ASSERT_EQ(QApplication::focusWidget(), w->cmbUF);
  QTest::keyClicks(QApplication::focusWidget(), "SC");
  EXPECT_EQ(w->cmbUF->currentText(), "SC");
  // Typed again without leaving, the two letters replace the two there.
  QTest::keyClicks(QApplication::focusWidget(), "sp");
  EXPECT_EQ(w->cmbUF->currentText().toUpper(), "SP");
  // One letter stays one letter (no state completed from it); a paste replaces the state with
  // the two letters pasted, and a paste that is no state is refused, the box as it was.
  QTest::keyClicks(QApplication::focusWidget(), "p");
  EXPECT_EQ(w->cmbUF->currentText().toUpper(), "P");
  struct Colagem {
    const char* texto;
    const char* fica;
  };
  for (const Colagem& c : {Colagem{"PR", "PR"}, Colagem{" rs ", "RS"}, Colagem{"PRS", "RS"}, Colagem{"3", "RS"}}) {
    SCOPED_TRACE(c.texto);
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.texto));
    QTest::keyClick(w->cmbUF, Qt::Key_End);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
    EXPECT_EQ(w->cmbUF->currentText(), QString::fromLatin1(c.fica));
  }
  QTest::keyClick(w->cmbUF, Qt::Key_Tab);
  EXPECT_EQ(w->cmbUF->currentText(), "RS");
  w->cmbUF->setFocus();
  // Back into it by the mouse, and by the other state boxes' keys.
  for (QComboBox* uf : {w->cmbUF, w->cmbUFCob, w->cmbUFEnt}) {
    SCOPED_TRACE(uf->objectName().toStdString());
    QTest::mouseClick(uf->lineEdit(), Qt::LeftButton, {}, uf->lineEdit()->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), uf);
    QTest::keyClick(uf, Qt::Key_End);
    QTest::keyClicks(uf, "PE");
    EXPECT_EQ(uf->currentText(), "PE");
  }
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  // Incluir from the complement page: the register stays there.
  QTest::mouseClick(w->SSTab1->tabBar(), Qt::LeftButton, {}, w->SSTab1->tabBar()->tabRect(1).center());
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
  semMensagem();
  EXPECT_EQ(valor("select cf_uf from clifor where cf_docto = ?", {kCpf1}).toString(), "PE");
  EXPECT_EQ(w->SSTab1->currentIndex(), 1);
}

TEST_P(CadastroClientesTest, EntryAidsOfferTheNextCodeAndPlaceholderAndCompleteTheCity) {
  cliente("000.000.012-34", "SEM CPF", 4, 0, "123");
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (3, '12', 'GERAL', '5')");
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('2611606', 'RECIFE', 'PE')");
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('3550308', 'SAO PAULO', 'SP')");
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('3548708', 'SAO BERNARDO', 'SP')");
  frmccrClientes* w = abre();
  w->tdbCodigo_DblClick();
  EXPECT_EQ(w->tdbCodigo->text(), "00124");
  w->tdbNumDocto_DblClick();
  EXPECT_EQ(w->tdbNumDocto->texto(), "000.000.012-35");
  w->optDocto1->setChecked(true);
  w->optDocto_Click();
  w->tdbNumDocto->clear();
  w->tdbNumDocto_DblClick();
  EXPECT_EQ(w->tdbNumDocto->texto(), "");
  w->Tdbpais->setText("brasil");
  w->tdbCidade->setText("reci");
  EXPECT_TRUE(w->tdbCidade_Validate());
  EXPECT_EQ(w->tdbCidade->text(), "RECIFE");
  EXPECT_EQ(w->cmbUF->currentText(), "PE");
  EXPECT_EQ(w->tdbCodCid->text(), "2611606");
  // Two cities: the search lists both and the choice fills the three fields.
  w->tdbCidade->setText("sao");
  testkit::modals().script("frmcadBuscaCid", [](QWidget& d) {
    auto* g = d.findChild<widgets::ListGrid*>("grdCidades");
    ASSERT_EQ(g->RowCount(), 2);
    g->MoveLast();
    static_cast<frmcadBuscaCid&>(d).Escolhe();
  });
  EXPECT_TRUE(w->tdbCidade_Validate());
  EXPECT_FALSE(w->tdbCidade->text().isEmpty());
  EXPECT_EQ(w->cmbUF->currentText(), "SP");
  msgs().answer(1);
  w->tdbCidade->setText("Nenhuma");
  EXPECT_FALSE(w->tdbCidade_Validate());
  esperaMensagem("Cidade não encontrada no cadastro.", 64, "Cidades");
  w->Tdbpais->setText("Chile");
  EXPECT_TRUE(w->tdbCidade_Validate());
  EXPECT_EQ(w->tdbCodCid->text(), "");
  EXPECT_EQ(w->tdbCidade->text(), "Nenhuma");
}

TEST_P(CadastroClientesTest, AgreementLookupByCodeOrName) {
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (7, 'EMPRESA SETE', 70)");
  cnnBanco.Execute("insert into conveniadas (con_codigo, con_nome, con_cod_conv) values (8, 'OITO SETE LTDA', 80)");
  frmccrClientes* w = abre();
  w->tdbCodConv->setText("7");
  w->tdbCodConv_Enter();
  EXPECT_EQ(w->tdbDescConv->text(), "EMPRESA SETE");
  EXPECT_EQ(w->tdbCodPos->text(), "70");
  w->tdbCodConv->setText("oito");
  w->tdbCodConv_Enter();
  EXPECT_EQ(w->tdbCodConv->text(), "8");
  w->tdbCodConv->setText("sete");
  testkit::modals().script("frmccrBuscaConv", [](QWidget&) {});
  w->tdbCodConv_Enter();
  EXPECT_EQ(w->wTipo_Cons, "N");
  EXPECT_EQ(w->tdbDescConv->text(), "");
  w->tdbCodConv->setText("nada");
  msgs().answer(1);
  w->tdbCodConv_Enter();
  esperaMensagem("Não foi encontrado nenhum registro!", 64, "Pesquisa");
}

TEST_P(CadastroClientesTest, UnloadHandsTheShownCustomerOver) {
  cliente(kCpf1, "ANA", 4);
  frmccrClientes* w = abre();
  w->Procurar();
  fecha();
  EXPECT_EQ(strCliNovoNome, "ANA");
  EXPECT_EQ(strCliNovoDocto, kCpf1);
  EXPECT_EQ(lngCliNovoCep, 5010000);
  EXPECT_EQ(strCliNovoUF, "PE");
  EXPECT_FALSE(adoRSAux6.isOpen());
}

TEST_P(CadastroClientesTest, ImprimirListsTheSearchAndKeepsTheRow) {
  cliente(kCpf1, "ANA", 4, 0, "A1", "", "");
  cliente(kCpf2, "BEATRIZ", 4, 0, "B1");
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 3, '30 DIAS')");
  cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cpr_num, cff_forma) values (?, 1, 1, 3, 2)",
                   {kCpf2});
  frmccrClientes* w = abre();
  w->Procurar();
  w->Proximo();
  std::shared_ptr<const report::Document> paginas;
  auto antigo = relatorio::setExecutorModal([&](QDialog& d) {
    if (auto* v = dynamic_cast<frmViewer*>(&d)) paginas = v->pages();
    return int(QDialog::Accepted);
  });
  msgs().answer(7);
  w->Imprimir();
  esperaMensagem("Imprime relatório resumido?", 36, "Clientes");
  ASSERT_TRUE(paginas);
  ASSERT_EQ(paginas->pageCount(), 1);
  const QString texto = paginas->pageText(0);
  EXPECT_TRUE(texto.contains(kCpf1)) << texto.toStdString();
  EXPECT_TRUE(texto.contains("30 DIAS"));
  EXPECT_TRUE(texto.contains("Boleto"));
  EXPECT_TRUE(texto.contains("Cadastro de Clientes"));
  EXPECT_TRUE(texto.contains("05010-000"));
  EXPECT_EQ(w->tdbNome->text(), "BEATRIZ");
  EXPECT_EQ(adoRSAux6.value("cf_nome").toString(), "BEATRIZ");
  msgs().answer(6);
  w->Imprimir();
  msgs().shown.clear();
  ASSERT_TRUE(paginas);
  const QString resumo = paginas->pageText(0);
  EXPECT_TRUE(resumo.contains("Relação de Clientes/Fornecedores"));
  EXPECT_TRUE(resumo.contains("B1"));
  EXPECT_FALSE(resumo.contains(kCpf2));
  relatorio::setExecutorModal(antigo);
}

// The list of the register's search, full or summary, takes as many round trips to PostgreSQL
// whatever its customers, and prints each one's condition and form (every other one without a
// billing row): counted by the delaying proxy with 20 and 200 customers
// (tests/support/rede/IdasEscala.h); on SQLite the same lists, uncounted.
TEST_P(CadastroClientesTest, ImprimirTakesTheSameRoundTripsWhateverTheCustomers) {
  cnnBanco.Execute("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao) values (1, 3, '30 DIAS')");
  frmccrClientes* w = abre();
  std::shared_ptr<const report::Document> paginas;
  auto antigo = relatorio::setExecutorModal([&](QDialog& d) {
    if (auto* v = dynamic_cast<frmViewer*>(&d)) paginas = v->pages();
    return int(QDialog::Accepted);
  });
  // The register holds n customers.
  auto clientes = [&](int n) {
    cnnBanco.Execute("delete from clifor_fat");
    cnnBanco.Execute("delete from clifor");
    cnnBanco.BeginTrans();
    for (int feitos = 0; feitos < n; ++feitos) {
      const QString docto = QStringLiteral("000.000.%1-%2").arg(feitos / 100, 3, 10, QLatin1Char('0')).arg(feitos % 100, 2, 10, QLatin1Char('0'));
      cliente(docto, QStringLiteral("JOSÉ DA CONCEIÇÃO %1").arg(feitos, 3, 10, QLatin1Char('0')), 4, 0, QString::number(1000 + feitos));
      if (feitos % 2 == 0)
        cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cpr_num, cff_forma) values (?, 1, 1, 3, 2)",
                         {docto});
    }
    cnnBanco.CommitTrans();
    // A search of the cleared window: every customer.
    w->Limpar();
    w->Procurar();
  };
  auto conta = [&](const QString& texto) {
    int vezes = 0;
    for (int p = 0; p < paginas->pageCount(); ++p) vezes += int(paginas->pageText(p).count(texto));
    return vezes;
  };
  for (const bool resumido : {true, false}) {
    SCOPED_TRACE(resumido ? "summary" : "full");
    testkit::ConfereEscalaNosMotores(
        resumido ? "lista de clientes resumida" : "lista de clientes", cnnBanco, clientes, [&](int n) {
          paginas.reset();
          msgs().answer(resumido ? 6 : 7);
          w->Imprimir();
          msgs().shown.clear();
          ASSERT_TRUE(paginas);
          EXPECT_EQ(conta("30 DIAS"), n / 2);
          EXPECT_EQ(conta("Boleto"), n / 2);
          EXPECT_EQ(conta("JOSÉ DA CONCEIÇÃO"), n);
        });
  }
  relatorio::setExecutorModal(antigo);
}

// The lines of one text box on the first page: the texts as wide as the box.
QVector<report::PageItem> linhasDaCaixa(const report::Document& doc, double largura) {
  QVector<report::PageItem> out;
  for (const report::PageItem& it : doc.pages[0].items)
    if (it.kind == report::PageItem::Text && std::abs(it.rect.width() - report::cm(largura)) < 1) out << it;
  return out;
}

std::optional<report::PageItem> textoDaPagina(const report::Document& doc, const QString& texto) {
  for (const report::PageItem& it : doc.pages[0].items)
    if (it.kind == report::PageItem::Text && it.text == texto) return it;
  return std::nullopt;
}

QString juntaLinhas(const QVector<report::PageItem>& linhas) {
  QStringList t;
  for (const report::PageItem& it : linhas) t << it.text.trimmed();
  return t.join(' ');
}

TEST_P(CadastroClientesTest, ImprimirGrowsTheBoxesOfALongNameAndMovesTheLinesBelow) {
  const QString nome = "MARIA APARECIDA DOS SANTOS OLIVEIRA FERREIRA DA CONCEICAO";
  const QString apelido = "FARMACIA POPULAR DO BAIRRO DA BOA VISTA E ADJACENCIAS LTDA";
  cliente(kCpf1, nome, 4, 0, "A1");  // listed first, by name
  cnnBanco.Execute("update clifor set cf_apelido = ? where cf_docto = ?", {apelido, kCpf1});
  cliente(kCpf2, "ZULEIDE", 4, 0, "B1");
  frmccrClientes* w = abre();
  w->Procurar();
  std::shared_ptr<const report::Document> paginas;
  auto antigo = relatorio::setExecutorModal([&](QDialog& d) {
    if (auto* v = dynamic_cast<frmViewer*>(&d)) paginas = v->pages();
    return int(QDialog::Accepted);
  });
  msgs().answer(7);
  w->Imprimir();
  esperaMensagem("Imprime relatório resumido?", 36, "Clientes");
  ASSERT_TRUE(paginas);
  {
    const report::Document& doc = *paginas;
    ASSERT_EQ(doc.pageCount(), 1);
    // Name and trade name: every line shown, none cut, in boxes that grew to hold them.
    QVector<report::PageItem> n = linhasDaCaixa(doc, 7.99), a = linhasDaCaixa(doc, 6.70);
    // Captions and the next customer's name are as wide as the boxes.
    n.removeIf([](const report::PageItem& it) { return it.text == "ZULEIDE" || it.text == "Nome/Razão Social"; });
    ASSERT_GE(n.size(), 2);
    a.removeIf([](const report::PageItem& it) { return it.text == "Apelido/Nome Fantasia"; });
    ASSERT_GE(a.size(), 2);
    EXPECT_EQ(juntaLinhas(n), nome);
    EXPECT_EQ(juntaLinhas(a), apelido);
    for (const report::PageItem& it : n + a) EXPECT_TRUE(it.clip.isNull()) << it.text.toStdString();
    const std::optional<report::PageItem> zuleide = textoDaPagina(doc, "ZULEIDE");
    ASSERT_TRUE(zuleide);
    // The address line starts below both grown boxes, the other lines keep their spacing.
    const std::optional<report::PageItem> ender = textoDaPagina(doc, "Endereço:");
    const std::optional<report::PageItem> bairro = textoDaPagina(doc, "Bairro:");
    const std::optional<report::PageItem> status = textoDaPagina(doc, "Status:");
    ASSERT_TRUE(ender && bairro && status);
    EXPECT_GE(ender->rect.top(), n.last().rect.bottom() - 0.5);
    EXPECT_GE(ender->rect.top(), a.last().rect.bottom() - 0.5);
    EXPECT_NEAR(bairro->rect.top() - ender->rect.top(), report::cm(0.74) - report::cm(0.37), 0.5);
    // The rule that closes the customer stays under its last line, and the next customer under the rule.
    double regra = -1;
    for (const report::PageItem& it : doc.pages[0].items)
      if (it.kind == report::PageItem::Line && it.p1.y() > status->rect.top() &&
          it.p1.y() < zuleide->rect.top() && std::abs(it.p2.x() - it.p1.x()) > report::cm(19))
        regra = it.p1.y();
    ASSERT_GT(regra, 0);
    EXPECT_GE(regra, status->rect.bottom());
  }
  msgs().answer(6);
  w->Imprimir();
  msgs().shown.clear();
  ASSERT_TRUE(paginas);
  {
    const report::Document& doc = *paginas;
    QVector<report::PageItem> n = linhasDaCaixa(doc, 7.06);
    const std::optional<report::PageItem> zuleide = textoDaPagina(doc, "ZULEIDE");
    ASSERT_TRUE(zuleide);
    // Captions and the next customer's name are as wide as the boxes.
    n.removeIf([](const report::PageItem& it) { return it.text == "ZULEIDE" || it.text == "Nome/Razão Social"; });
    ASSERT_GE(n.size(), 2);
    EXPECT_EQ(juntaLinhas(n), nome);
    EXPECT_GE(zuleide->rect.top(), n.last().rect.bottom() - 0.5);  // the next row comes after the whole name
  }
  relatorio::setExecutorModal(antigo);
}

VESK_DB_SUITE(CadastroClientesTest);

}  // namespace
