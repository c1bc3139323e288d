// The quick customer registration: what it shows on opening, the pseudo-CPF and next-code
// proposals, the ten checks in order, the row it inserts, and the capture-only mode.

#include "common/Sessao.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/ui/Clock.h"
#include "sales/dialogos/frmClientePedido.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace clientepedidotest {

const QString kCpfValido = "529.982.247-25";
const QString kCnpjValido = "11.222.333/0001-81";

class ClientePedidoTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    relogio_ = std::make_shared<ui::FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(15, 30)));
    relogioAntigo_ = ui::setClock(relogio_);
    frmClientePedido::GravaCliFor = false;
    devolve("", "", "", "", "", 0, "", "", "");
  }
  void TearDown() override {
    frmClientePedido::GravaCliFor = false;
    devolve("", "", "", "", "", 0, "", "", "");
    ui::setClock(relogioAntigo_);
    testkit::SessionTest::TearDown();
  }
  static void devolve(const QString& nome, const QString& docto, const QString& ierg, const QString& ender,
                      const QString& bairro, qint64 cep, const QString& cidade, const QString& uf, const QString& fone) {
    strCliNovoNome = nome;
    strCliNovoDocto = docto;
    strCliNovoIERG = ierg;
    strCliNovoEnder = ender;
    strCliNovoBairro = bairro;
    lngCliNovoCep = cep;
    strCliNovoCidade = cidade;
    strCliNovoUF = uf;
    strCliNovoFone = fone;
  }
  void parte(const QString& docto, int status, const QVariant& codigo = {}) {
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_status, cf_codigo) values (?, 'X', ?, ?)",
                     {docto, status, codigo.isValid() ? codigo : QVariant(QMetaType(QMetaType::QString))});
  }
  // A valid person with every required field.
  static void preenche(frmClientePedido& w, bool juridica = false) {
    (juridica ? w.optDocto1 : w.optDocto0)->setChecked(true);
    w.tdbNumDocto->setTexto(juridica ? kCnpjValido : kCpfValido);
    w.tdbNome->setText("Ana da Silva");
    w.tdbEnder->setText("Rua Nova, 5");
    w.tdbBairro->setText("Boa Vista");
    w.tdbCidade->setText("Recife");
    w.cmbUF->setCurrentIndex(w.cmbUF->findText("PE"));
    w.TdbCEP->setTexto("50100-000");
    w.tdbFone->setText("(81) 3222-1111");
    w.tdbIERG->setText(juridica ? "0321418-40" : "");
  }
  QVariant coluna(const QString& nome, const QString& docto) {
    db::Recordset rs;
    rs.Open(QString("select %1 from clifor where cf_docto = ?").arg(nome), cnnBanco, db::Mode::Static, {docto});
    return rs.Eof() ? QVariant() : rs.value(0);
  }
  int clientes() {
    db::Recordset rs;
    rs.Open("select count(*) from clifor", cnnBanco, db::Mode::Static);
    return rs.value(0).toInt();
  }
  std::shared_ptr<ui::FakeClock> relogio_;
  std::shared_ptr<ui::Clock> relogioAntigo_;
};

TEST_P(ClientePedidoTest, OpeningShowsTheHandBackValuesWithThePersonTypeOfTheDocument) {
  struct Caso {
    QString docto;
    bool fisica;
    QString mascara;
  } const casos[] = {
      {"", true, Clientes::MascaraCPF},
      {kCpfValido, true, Clientes::MascaraCPF},
      {kCnpjValido, false, Clientes::MascaraCNPJ},
  };
  for (const Caso& c : casos) {
    devolve("ANA", c.docto, "RG 1", "RUA A", "CENTRO", 5010000, "RECIFE", "PE", "3222");
    frmClientePedido w;
    w.Form_Activate();
    EXPECT_EQ(w.optDocto0->isChecked(), c.fisica) << c.docto.toStdString();
    EXPECT_EQ(w.tdbNumDocto->mascara(), c.mascara) << c.docto.toStdString();
    EXPECT_EQ(w.tdbNumDocto->texto(), c.docto);
    EXPECT_EQ(w.tdbNome->text(), "ANA");
    EXPECT_EQ(w.tdbIERG->text(), "RG 1");
    EXPECT_EQ(w.tdbEnder->text(), "RUA A");
    EXPECT_EQ(w.tdbBairro->text(), "CENTRO");
    EXPECT_EQ(w.tdbCidade->text(), "RECIFE");
    EXPECT_EQ(w.TdbCEP->texto(), "05010-000");
    EXPECT_EQ(w.cmbUF->currentText(), "SP");  // whatever the hand-back state
    EXPECT_EQ(w.tdbFone->text(), "");
    EXPECT_EQ(w.tdbCodigo->text(), "");
  }
  // Clicking an option sets its mask.
  frmClientePedido w;
  w.optDocto1->click();
  EXPECT_EQ(w.tdbNumDocto->mascara(), Clientes::MascaraCNPJ);
  w.optDocto0->click();
  EXPECT_EQ(w.tdbNumDocto->mascara(), Clientes::MascaraCPF);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ClientePedidoTest, ThePseudoCpfIsProposedOnlyForAnEmptyPersonDocument) {
  frmClientePedido w;
  w.optDocto0->setChecked(true);
  w.tdbNumDocto_GotFocus();
  EXPECT_EQ(w.tdbNumDocto->texto(), "000.000.000-01");
  // Stored ones count on from the largest; other documents do not count.
  parte("000.000.000-99", 4);
  parte("000.000.000-12", 4);
  parte(kCpfValido, 4);
  w.tdbNumDocto->clear();
  w.tdbNumDocto_GotFocus();
  EXPECT_EQ(w.tdbNumDocto->texto(), "000.000.001-00");
  // A document already typed (or proposed) is kept at the next focus.
  w.tdbNumDocto->setTexto("111.444.777-35");
  w.tdbNumDocto_GotFocus();
  EXPECT_EQ(w.tdbNumDocto->texto(), "111.444.777-35");
  w.tdbNumDocto->setTexto("000.000.000-00");
  w.tdbNumDocto_GotFocus();
  EXPECT_EQ(w.tdbNumDocto->texto(), "000.000.001-00");
  // A company gets nothing and keeps the CNPJ mask.
  w.optDocto1->setChecked(true);
  w.tdbNumDocto->clear();
  w.tdbNumDocto_GotFocus();
  EXPECT_EQ(w.tdbNumDocto->valor(), "");
  EXPECT_EQ(w.tdbNumDocto->mascara(), Clientes::MascaraCNPJ);
  // Once the last number is taken nothing is proposed, rather than a stored one again.
  parte("000.000.999-99", 4);
  w.optDocto0->setChecked(true);
  w.tdbNumDocto->clear();
  w.tdbNumDocto_GotFocus();
  EXPECT_EQ(w.tdbNumDocto->valor(), "");
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ClientePedidoTest, F5ProposesTheNextCodeFilledToTheParameterWidth) {
  struct Caso {
    const char* largura;
    QStringList codigos;
    const char* proposta;
  } const casos[] = {
      {"5", {"00041", "00007"}, "00042"},
      {"3", {"1234"}, "1235"},
      {"5", {}, "antes"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    cnnBanco.Execute("delete from clifor");
    cnnBanco.Execute("delete from parametros");
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (3, '12', 'GERAL', ?)",
                     {QString::fromLatin1(c.largura)});
    for (const QString& codigo : c.codigos) parte(QString("100.000.000-%1").arg(++n), 4, codigo);
    frmClientePedido w;
    w.tdbCodigo->setText("antes");
    QTest::keyClick(w.tdbCodigo, Qt::Key_F5);
    EXPECT_EQ(w.tdbCodigo->text(), c.proposta) << c.largura;
  }
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ClientePedidoTest, TheTenChecksRunInOrderAndKeepTheWindowOpen) {
  parte("111.444.777-35", 0);  // an active supplier
  struct Caso {
    const char* nome;
    std::function<void(frmClientePedido&)> estraga;
    QString texto;
    int estilo;
    QString titulo;
  } const casos[] = {
      {"document zero", [](frmClientePedido& w) { w.tdbNumDocto->setTexto("000.000.000-00"); },
       "Documento não pode ser zero.", 64, "Consistência"},
      {"cpf digits", [](frmClientePedido& w) { w.tdbNumDocto->setTexto("529.982.247-26"); }, "CPF inválido! Corrija!", 64,
       "Consistência"},
      {"cnpj digits",
       [](frmClientePedido& w) {
         w.optDocto1->setChecked(true);
         w.tdbNumDocto->setTexto("11.222.333/0001-82");
       },
       "CNPJ inválido! Corrija!", 64, "Consistência"},
      {"name", [](frmClientePedido& w) { w.tdbNome->setText("  "); }, "Nome não pode ser em branco.", 64, "Consistência"},
      {"address", [](frmClientePedido& w) { w.tdbEnder->clear(); }, "Endereço não pode ser em branco.", 64, "Consistência"},
      {"neighbourhood", [](frmClientePedido& w) { w.tdbBairro->clear(); }, "O bairro não pode estar em branco.", 64,
       "Consistência"},
      {"city", [](frmClientePedido& w) { w.tdbCidade->setText(" "); }, "Cidade não pode ser em branco.", 64,
       "Consistência"},
      {"registration wrong",
       [](frmClientePedido& w) {
         preenche(w, true);
         w.tdbIERG->setText("0321418-41");
       },
       "Inscrição Estadual Inválida.", 64, "Consistência"},
      {"registration empty",
       [](frmClientePedido& w) {
         preenche(w, true);
         w.tdbIERG->clear();
       },
       "Inscrição estadual não pode estar em branco.", 64, "Consistência"},
      {"document stored", [](frmClientePedido& w) { w.tdbNumDocto->setTexto("111.444.777-35"); },
       "Documento já cadastrado como Fornecedor Ativo.", 16, "Inclusão Tabela clifor"},
      // Earlier checks win: a wrong name and a wrong address show the name's message.
      {"first failure only",
       [](frmClientePedido& w) {
         w.tdbNome->clear();
         w.tdbEnder->clear();
       },
       "Nome não pode ser em branco.", 64, "Consistência"},
  };
  frmClientePedido::GravaCliFor = true;
  for (const Caso& c : casos) {
    msgs().reset();
    msgs().answer(1);
    testkit::modals().script("frmClientePedido", [&](QWidget& d) {
      auto& w = static_cast<frmClientePedido&>(d);
      preenche(w);
      c.estraga(w);
      w.cmdOK->click();
      EXPECT_TRUE(w.isVisible()) << c.nome;
    });
    frmClientePedido w;
    EXPECT_EQ(ui::modals().exec(w), QDialog::Rejected) << c.nome;
    ASSERT_EQ(msgs().shown.size(), 1) << c.nome;
    EXPECT_EQ(msgs().shown[0].text, c.texto) << c.nome;
    EXPECT_EQ(msgs().shown[0].style, c.estilo) << c.nome;
    EXPECT_EQ(msgs().shown[0].title, c.titulo) << c.nome;
  }
  EXPECT_EQ(clientes(), 1);
}

TEST_P(ClientePedidoTest, AnEmptyDocumentIsRefusedAndThenGetsAPseudoCpf) {
  frmClientePedido::GravaCliFor = true;
  msgs().answer(1);
  testkit::modals().script("frmClientePedido", [](QWidget& d) {
    auto& w = static_cast<frmClientePedido&>(d);
    preenche(w);
    w.tdbNumDocto->clear();
    w.activateWindow();
    w.cmdOK->click();
    EXPECT_EQ(w.focusWidget(), w.tdbNumDocto);
    EXPECT_EQ(w.tdbNumDocto->texto(), "000.000.000-01");
    // The pseudo-CPF passes the check digits: the customer is registered.
    w.tdbNumDocto->setTexto("000.000.000-01");
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
  });
  frmClientePedido w;
  EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Documento não pode ser zero.");
  EXPECT_EQ(coluna("cf_nome", "000.000.000-01").toString(), "ANA DA SILVA");
}

TEST_P(ClientePedidoTest, RegisterModeInsertsAnActiveCustomerAndHandsItBack) {
  cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (3, '12', 'GERAL', '5')");
  struct Caso {
    bool juridica;
    QString docto;
  } const casos[] = {{false, kCpfValido}, {true, kCnpjValido}};
  frmClientePedido::GravaCliFor = true;
  for (const Caso& c : casos) {
    testkit::modals().script("frmClientePedido", [&](QWidget& d) {
      auto& w = static_cast<frmClientePedido&>(d);
      preenche(w, c.juridica);
      if (!c.juridica) {
        w.tdbBairro->setText("boa vista");
        w.tdbCodigo->setText("c-1");
      }
      w.cmdOK->click();
    });
    frmClientePedido w;
    EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
    EXPECT_EQ(strCliNovoNome, "Ana da Silva");
    EXPECT_EQ(strCliNovoDocto, c.docto);
    EXPECT_EQ(lngCliNovoCep, 50100000);
    EXPECT_EQ(strCliNovoUF, "PE");
    EXPECT_EQ(strCliNovoFone, "(81) 3222-1111");
    EXPECT_EQ(coluna("cf_tipo_docto", c.docto).toInt(), c.juridica ? 1 : 0);
    EXPECT_EQ(coluna("cf_nome", c.docto).toString(), "ANA DA SILVA");
    EXPECT_EQ(coluna("cf_status", c.docto).toInt(), 4);
    EXPECT_EQ(coluna("cf_desabilitado", c.docto).toString(), "N");
    EXPECT_EQ(coluna("cf_enquadra", c.docto).toInt(), 0);
    EXPECT_EQ(coluna("cf_pais", c.docto).toString(), "BRASIL");
    EXPECT_EQ(coluna("cf_fone", c.docto).toString(), "(81) 3222-1111");
    EXPECT_EQ(coluna("cf_datacad", c.docto).toDate(), QDate(2026, 3, 10));
    for (const char* s : {"", "cob", "ent"}) {
      const QString suf = QString::fromLatin1(s);
      EXPECT_EQ(coluna("cf_ender" + suf, c.docto).toString(), "RUA NOVA, 5") << s;
      EXPECT_EQ(coluna("cf_bairro" + suf, c.docto).toString(), "BOA VISTA") << s;
      EXPECT_EQ(coluna("cf_cep" + suf, c.docto).toInt(), 50100000) << s;
      EXPECT_EQ(coluna("cf_cidade" + suf, c.docto).toString(), "RECIFE") << s;
      EXPECT_EQ(coluna("cf_uf" + suf, c.docto).toString(), "PE") << s;
    }
  }
  // The person: no registration stored as Null, the code as typed.
  EXPECT_TRUE(coluna("cf_insest", kCpfValido).isNull());
  EXPECT_EQ(coluna("cf_codigo", kCpfValido).toString(), "c-1");
  EXPECT_EQ(coluna("cf_insest", kCnpjValido).toString(), "0321418-40");
  EXPECT_TRUE(coluna("cf_codigo", kCnpjValido).isNull());
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ClientePedidoTest, CaptureOnlyModeClosesUncheckedAndWritesNothing) {
  devolve("VELHO", kCpfValido, "1", "2", "3", 4, "5", "MG", "6");
  testkit::modals().script("frmClientePedido", [](QWidget& d) {
    auto& w = static_cast<frmClientePedido&>(d);
    for (QLineEdit* e : {w.tdbNome, w.tdbIERG, w.tdbEnder, w.tdbBairro, w.tdbCidade}) e->clear();
    w.tdbNumDocto->clear();
    w.TdbCEP->clear();
    w.cmdOK->click();
  });
  frmClientePedido w;
  EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
  EXPECT_EQ(strCliNovoNome, "");
  EXPECT_EQ(strCliNovoDocto, "");
  EXPECT_EQ(strCliNovoIERG, "");
  EXPECT_EQ(lngCliNovoCep, 0);
  EXPECT_EQ(strCliNovoUF, "SP");
  EXPECT_EQ(clientes(), 0);
  EXPECT_TRUE(msgs().shown.isEmpty());
}

TEST_P(ClientePedidoTest, AFailedInsertIsReportedAndTheWindowStillCloses) {
  frmClientePedido::GravaCliFor = true;
  msgs().answer(1);
  testkit::modals().script("frmClientePedido", [](QWidget& d) {
    auto& w = static_cast<frmClientePedido&>(d);
    preenche(w);
    w.rsCliente.Close();  // as when it could not be opened on load
    w.cmdOK->click();
  });
  frmClientePedido w;
  EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith(QString("Não foi possível incluir o cliente.") + QChar(10) + QChar(13)));
  EXPECT_EQ(msgs().shown[0].style, 16);
  EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela clifor");
  EXPECT_EQ(strCliNovoDocto, kCpfValido);
  EXPECT_EQ(clientes(), 0);
}

VESK_DB_SUITE(ClientePedidoTest);

}  // namespace clientepedidotest
