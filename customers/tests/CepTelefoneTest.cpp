// The postal-code lookup against a small HTTP peer on loopback, and the telephone update.

#include "customers/tests/ClientesFixture.h"

#include "customers/frmCadCelTel.h"
#include "customers/frmCep.h"
#include "customers/tests/PeerCep.h"
#include "platform/settings/IniFile.h"
#include "platform/vb/Cp1252.h"
#include "platform/widgets/Dimensiona.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/ServidorHttpBruto.h"
#include "tests/support/main/ScriptedModals.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

using namespace clientestest;

namespace {

class CepTelefoneTest : public ClientesTest {
 protected:
  void SetUp() override {
    ClientesTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    settings::IniFile::write(root->iniFile(), "Cep", "Servidor", peer.endereco());
    cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('2611606', 'RECIFE', 'PE')");
    cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('1', 'SAO JOSE', 'SC')");
    cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('2', 'SAO JOSE DO RIO PRETO', 'SP')");
  }
  PeerCep peer;
};

// The window is as wide as its title needs in a window manager's title bar.
TEST_P(CepTelefoneTest, TheWindowShowsItsWholeTitle) {
  frmCep janela;
  EXPECT_GE(janela.width(), widgets::LarguraTitulo(&janela));
  janela.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  EXPECT_GE(janela.width(), widgets::LarguraTitulo(&janela));
  EXPECT_LE(janela.frameGeometry().width(), janela.screen()->availableGeometry().width());
}

TEST_P(CepTelefoneTest, LookupFillsTheAddressAndTheCityCode) {
  frmCep janela;
  EXPECT_EQ(janela.y(), 200);  // its top 3000 twips down
  janela.TdbCEP->setTexto("50050-000");
  peer.resposta = achado("Recife");
  janela.PesquisaCep();
  ASSERT_EQ(peer.caminhos.size(), 1);
  EXPECT_EQ(peer.caminhos[0], "/web_cep.php?cep=50050000&formato=xml");
  EXPECT_EQ(janela.lblProg->text(), "");
  EXPECT_EQ(janela.tdbCidade->text(), "Recife");
  EXPECT_EQ(janela.tdbEnder->text(), "da Aurora & Cia");
  EXPECT_EQ(janela.tdbBairro->text(), "BOA VISTA");
  EXPECT_EQ(janela.tdbuf->text(), "PE");
  EXPECT_EQ(janela.tdbCodCid->text(), "2611606");
  // Several cities leave the code as it was; none empties it; an empty district fills empty.
  peer.resposta = achado("Sao Jose", "");
  janela.PesquisaCep();
  EXPECT_EQ(janela.tdbCodCid->text(), "2611606");
  EXPECT_EQ(janela.tdbBairro->text(), "");
  peer.resposta = achado("Lugar Nenhum");
  janela.PesquisaCep();
  EXPECT_EQ(janela.tdbCodCid->text(), "");
  janela.tdbBairro->setText("CORRIGIDO");
  janela.cmdImportar_Click();
  EXPECT_EQ(strCepCodigo, "50050-000");
  EXPECT_EQ(strCepBairro, "CORRIGIDO");
  EXPECT_EQ(strCepPais, "Brasil");
  semMensagem();
}

TEST_P(CepTelefoneTest, UnknownCodeOrNoServiceEmptiesTheFields) {
  struct Caso {
    const char* nome;
    QString resposta;
    const char* aviso;
  } casos[] = {
      {"não encontrado", "<webservicecep><resultado>0</resultado></webservicecep>", "Cep não encontrado!"},
      {"página de erro", "<html>Service Unavailable</html>", "Página fora do ar!"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmCep janela;
    janela.TdbCEP->setTexto("99999-999");
    janela.tdbCidade->setText("X");
    peer.resposta = c.resposta;
    janela.PesquisaCep();
    EXPECT_EQ(janela.lblProg->text(), QString::fromUtf8(c.aviso));
    EXPECT_EQ(janela.TdbCEP->texto(), "");
    EXPECT_EQ(janela.tdbCidade->text(), "");
    janela.cmdVoltar_Click();
    EXPECT_EQ(strCepCodigo, "");
    EXPECT_EQ(strCepPais, "");
  }
  // No peer at all: the same as a page without a result.
  settings::IniFile::write(root->iniFile(), "Cep", "Servidor", "http://127.0.0.1:1");
  frmCep janela;
  janela.TdbCEP->setTexto("50050-000");
  janela.PesquisaCep();
  EXPECT_EQ(janela.lblProg->text(), "Página fora do ar!");
  semMensagem();
}

TEST_P(CepTelefoneTest, AFoundReplyMissingAnElementIsAnErrorThatKeepsTheFields) {
  frmCep janela;
  janela.TdbCEP->setTexto("50050-000");
  janela.tdbBairro->setText("ANTIGO");
  janela.tdbuf->setText("SP");
  janela.tdbCodCid->setText("7");
  // Found, but without the neighbourhood: city and street came before the error.
  peer.resposta = "<webservicecep><resultado>1</resultado><cidade>Recife</cidade>"
                  "<logradouro>Rua Nova</logradouro><uf>PE</uf></webservicecep>";
  msgs().answer(1);
  janela.PesquisaCep();
  esperaMensagem("Erro ao Buscar o Cep na Web", 64, "Pesquisa de CEP");
  EXPECT_EQ(janela.TdbCEP->texto(), "50050-000");
  EXPECT_EQ(janela.tdbCidade->text(), "Recife");
  EXPECT_EQ(janela.tdbEnder->text(), "Rua Nova");
  EXPECT_EQ(janela.tdbBairro->text(), "ANTIGO");
  EXPECT_EQ(janela.tdbuf->text(), "SP");
  EXPECT_EQ(janela.tdbCodCid->text(), "7");
}

TEST_P(CepTelefoneTest, APeerThatNeverAnswersEndsByTheTimeLimit) {
  QTcpServer mudo;  // takes the connection and says nothing
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
  settings::IniFile::write(root->iniFile(), "Cep", "Servidor", QStringLiteral("http://127.0.0.1:%1").arg(mudo.serverPort()));
  frmCep janela;
  janela.TdbCEP->setTexto("50050-000");
  janela.tdbCidade->setText("X");
  const qint64 antes = relogio->ticks();
  janela.PesquisaCep();
  EXPECT_GE(relogio->ticks() - antes, 15000);  // the wait ran on the clock, to its limit
  EXPECT_EQ(janela.lblProg->text(), "Página fora do ar!");
  EXPECT_EQ(janela.TdbCEP->texto(), "");
  EXPECT_EQ(janela.tdbCidade->text(), "");
  semMensagem();
}

TEST_P(CepTelefoneTest, RegisterTakesTheLookupOrNothingWhenCancelled) {
  frmccrClientes* w = abre();
  w->tdbEnder->setText("ANTES");
  testkit::modals().script("frmCep", [](QWidget& d) { d.findChild<QPushButton*>("cmdVoltar")->click(); });
  w->cmdBuscaCep_Click();
  EXPECT_EQ(w->tdbEnder->text(), "ANTES");
  peer.resposta = achado("Recife");
  testkit::modals().script("frmCep", [](QWidget& d) {
    auto& cep = static_cast<frmCep&>(d);
    cep.TdbCEP->setTexto("50050000");
    cep.PesquisaCep();
    cep.tdbuf->setText("XY");
    cep.cmdImportar->click();
  });
  w->cmdBuscaCep_Click();
  EXPECT_EQ(w->tdbEnder->text(), "da Aurora & Cia");
  EXPECT_EQ(w->TdbCEP->texto(), "50050-000");
  EXPECT_EQ(w->tdbCodCid->text(), "2611606");
  EXPECT_EQ(w->cmbUF->currentIndex(), -1);
  EXPECT_EQ(w->cmbUF->currentText(), "XY");
  EXPECT_EQ(w->Tdbpais->text(), "Brasil");
  semMensagem();
}

// The service's reply in each form it may take, from a raw HTTP server (a process of its own,
// writing in pieces): Latin-1 named by the header, by the XML declaration in any case and with
// either quote, or by nothing at all (as the service sends it), and UTF-8. The city reads as
// written and its code is found, typed and looked up through the window's own keys.
TEST_P(CepTelefoneTest, EveryFormOfTheRepliesEncodingReadsTheCityAndFindsItsCode) {
  const testkit::ComRelogioReal relogioReal;
  testkit::ServidorHttpBruto servidor;
  ASSERT_TRUE(servidor.iniciado()) << "python3 e tests/support/peers/servidor_http_bruto.py";
  settings::IniFile::write(root->iniFile(), "Cep", "Servidor", servidor.endereco());
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('3550308', 'SÃO PAULO', 'SP')");
  const QString xml = "<webservicecep><resultado>1</resultado><resultado_txt>sucesso - cep completo</resultado_txt>"
                      "<uf>SP</uf><cidade>São Paulo</cidade><bairro>Sé</bairro><tipo_logradouro>Praça</tipo_logradouro>"
                      "<logradouro>da Sé</logradouro></webservicecep>";
  struct Caso {
    const char* nome;
    QByteArray tipo;       // the Content-Type header; empty: none sent
    QString declaracao;    // the XML declaration
    bool utf8;             // the body's bytes: UTF-8, else Latin-1
  };
  const std::vector<Caso> casos = {
      {"charset no cabeçalho", "text/xml; charset=ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", false},
      {"declaração em minúsculas", "text/xml", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", false},
      {"declaração com aspas simples", "", "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n", false},
      {"declaração sem encoding", "", "<?xml version=\"1.0\"?>", false},
      {"sem charset nem declaração", "text/html", "", false},
      {"charset entre aspas vence a declaração", "text/xml; Charset=\"iso-8859-1\"",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false},
      // Latin-1 under a UTF-8 label (the header's or the declaration's): its bytes tell.
      {"Latin-1 rotulado UTF-8 no cabeçalho", "text/xml; charset=utf-8", "", false},
      {"Latin-1 declarado UTF-8", "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false},
      {"UTF-8 declarado", "", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", true},
      {"UTF-8 sem nada", "", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString texto = c.declaracao + xml;
    const QByteArray corpo = c.utf8 ? texto.toUtf8() : vb::toCp1252(texto);
    servidor.responde("HTTP/1.1 200 OK\r\n" + (c.tipo.isEmpty() ? QByteArray() : "Content-Type: " + c.tipo + "\r\n") +
                      "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
    frmCep janela;
    janela.TdbCEP->setFocus();
    janela.TdbCEP->home(false);
    QTest::keyClicks(janela.TdbCEP, "01001000");
    QTest::keyClick(janela.TdbCEP, Qt::Key_Return);
    EXPECT_EQ(janela.lblProg->text(), "");
    EXPECT_EQ(janela.tdbCidade->text(), "São Paulo");
    EXPECT_EQ(janela.tdbBairro->text(), "Sé");
    EXPECT_EQ(janela.tdbEnder->text(), "da Sé");
    EXPECT_EQ(janela.tdbuf->text(), "SP");
    EXPECT_EQ(janela.tdbCodCid->text(), "3550308");
  }
  EXPECT_EQ(servidor.pedidos().size(), int(casos.size()));
  EXPECT_EQ(servidor.pedidos().value(0), "GET /web_cep.php?cep=01001000&formato=xml HTTP/1.1");

  // The customer register takes it as looked up.
  servidor.responde("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n" +
                    vb::toCp1252("<?xml version='1.0' encoding='iso-8859-1'?>" + xml));
  frmccrClientes* w = abre();
  testkit::modals().script("frmCep", [](QWidget& d) {
    auto& cep = static_cast<frmCep&>(d);
    cep.TdbCEP->setFocus();
    cep.TdbCEP->home(false);
    QTest::keyClicks(cep.TdbCEP, "01001000");
    QTest::keyClick(cep.TdbCEP, Qt::Key_Return);
    cep.cmdImportar->click();
  });
  w->cmdBuscaCep_Click();
  EXPECT_EQ(w->tdbCidade->text(), "São Paulo");
  EXPECT_EQ(w->tdbBairro->text(), "Sé");
  EXPECT_EQ(w->tdbCodCid->text(), "3550308");
  EXPECT_EQ(w->TdbCEP->texto(), "01001-000");
  semMensagem();
}

TEST_P(CepTelefoneTest, TelephoneUpdateWritesEightDigitNumbers) {
  cliente("529.982.247-25", "ANA", 4);
  cnnBanco.Execute("update clifor set cf_fone = '11111111', cf_celular = '22222222'");
  frmCadCelTel janela;
  janela.tdbcodigo->setText("529.982.247-25");
  janela.TDBNumber1->setText("9876543");
  janela.TDBNumber2->setText("33334444");
  msgs().answer(1);
  janela.btn_gravar_Click();
  esperaMensagem("Você tem que digitar oito números", 48, "Atualizar Dados do Cliente");
  EXPECT_EQ(valor("select cf_fone from clifor").toString(), "11111111");
  janela.TDBNumber1->setText("98765432");
  janela.btn_gravar_Click();
  semMensagem();
  EXPECT_EQ(valor("select cf_fone from clifor").toString(), "33334444");
  EXPECT_EQ(valor("select cf_celular from clifor").toString(), "98765432");
  EXPECT_EQ(janela.result(), QDialog::Accepted);
  // An empty field keeps the stored number.
  frmCadCelTel outra;
  outra.tdbcodigo->setText("529.982.247-25");
  outra.TDBNumber2->setText("55556666");
  outra.btn_gravar_Click();
  EXPECT_EQ(valor("select cf_fone from clifor").toString(), "55556666");
  EXPECT_EQ(valor("select cf_celular from clifor").toString(), "98765432");
}

VESK_DB_SUITE(CepTelefoneTest);

}  // namespace

#include "common/shell/Formularios.h"
#include "common/shell/frmMenu.h"
#include "customers/frmvenVendasConsultaCheque.h"
#include "platform/widgets/ListGrid.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class ConsultaChequeTest : public ClientesTest {
 protected:
  void cheque(int numero, const QString& docto, const QVariant& status, const QVariant& devolvido, const QDate& para) {
    cnnBanco.Execute("insert into cheques (emp_codigo, chq_ban, chq_num, cf_docto, chq_status, chq_devolvido, chq_para, "
                     "chq_valor) values (1, 1, ?, ?, ?, ?, ?, 10)",
                     {numero, docto, status, devolvido, para});
  }
  QList<int> numeros(frmvenVendasConsultaCheque& j) {
    QList<int> n;
    db::Recordset& rs = j.rsCheques;
    if (!rs.isOpen()) return n;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) n << rs.value("chq_num").toInt();
    return n;
  }
};

TEST_P(ConsultaChequeTest, FiltersByCustomerAndState) {
  cliente("529.982.247-25", "ANA", 4);
  cliente("11.222.333/0001-81", "EMPRESA", 4, 1);
  const QVariant nulo(QMetaType(QMetaType::Int));
  cheque(1, "529.982.247-25", "A", 0, QDate(2026, 3, 1));
  cheque(2, "529.982.247-25", "F", 0, QDate(2026, 3, 2));
  cheque(3, "529.982.247-25", "A", 1, QDate(2026, 3, 3));
  cheque(4, "529.982.247-25", "A", nulo, QDate(2026, 3, 4));
  cheque(5, "11.222.333/0001-81", "A", 0, QDate(2026, 3, 20));
  cheque(6, "000.000.000-99", "A", 0, QDate(2026, 3, 21));

  frmvenVendasConsultaCheque vazia;
  vazia.show();
  EXPECT_EQ(numeros(vazia), QList<int>());
  vazia.cmdAtualizar->click();
  EXPECT_EQ(numeros(vazia), QList<int>({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(vazia.grdConsultacheque->RowCount(), 6);

  frmvenVendasConsultaCheque j;
  j.tipo = "F";
  j.documento = "529.982.247-25";
  j.nome = "ANA";
  j.show();
  EXPECT_EQ(numeros(j), QList<int>({1, 2, 3, 4}));
  j.optPreDatado->setChecked(true);
  j.AtualizaGrid();
  EXPECT_EQ(numeros(j), QList<int>({1}));  // a Null returned flag fails the comparison
  j.optDescontado->setChecked(true);
  EXPECT_FALSE(j.tdbDataAtual->isEnabled());
  j.AtualizaGrid();
  EXPECT_EQ(numeros(j), QList<int>({2}));
  j.optDevolvido->setChecked(true);
  j.AtualizaGrid();
  EXPECT_EQ(numeros(j), QList<int>({3}));

  frmvenVendasConsultaCheque empresa;
  empresa.tipo = "J";
  empresa.documento = "11.222.333/0001-81";
  empresa.show();
  EXPECT_TRUE(empresa.optDocto1->isChecked());
  EXPECT_EQ(empresa.tdbNumDocto->texto(), "11.222.333/0001-81");
  EXPECT_EQ(numeros(empresa), QList<int>({5}));
  empresa.optPreDatado->setChecked(true);
  empresa.tdbDataAtual->setText("21/03/2026");
  empresa.tdbNumDocto->clear();
  empresa.AtualizaGrid();
  EXPECT_EQ(numeros(empresa), QList<int>({6}));  // no customer row: still listed without a name filter
  semMensagem();
}

TEST_P(ConsultaChequeTest, OpensAsAChildCentredWithItsTopAt1500Twips) {
  frmMenu menu([](const QString&) {});
  menu.resize(1200, 800);
  menu.show();
  auto* j = new frmvenVendasConsultaCheque;
  Formularios::MostraModeless(j);
  auto* sub = qobject_cast<QMdiSubWindow*>(j->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->y(), 100);
  EXPECT_EQ(sub->x(), qMax(0, (menu.mdiArea()->viewport()->width() - sub->frameGeometry().width()) / 2));
  Formularios::Descarrega(j);
  semMensagem();
}

VESK_DB_SUITE(ConsultaChequeTest);

}  // namespace
