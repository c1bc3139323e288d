#pragma once
// The customer side's tests: the main window of the shell's tests, the customer windows
// registered, a fixed clock, company 1 and establishment 1 chosen, and small helpers to put
// rows in and read them back.

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/tests/ShellFixture.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/FormulariosClientes.h"
#include "customers/frmccrClientes.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace clientestest {

// Two CPFs with valid check digits.
inline const QString kCpf1 = "529.982.247-25";
inline const QString kCpf2 = "111.444.777-35";

class ClientesTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    relogio = std::make_shared<ui::FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(15, 30)));
    relogioAntigo = ui::setClock(relogio);
    janelaPrincipal();
    Clientes::RegistraFormularios(true);
    intEmpresa = 1;
    intEstab = 1;
    estabelecimento(1, 1, "Loja Centro");
  }
  void TearDown() override {
    if (janela) fecha();
    ui::setClock(relogioAntigo);
    ShellTest::TearDown();
  }

  frmccrClientes* abre() {
    janela = static_cast<frmccrClientes*>(Formularios::Cria(QStringLiteral("frmccrClientes")));
    Formularios::MostraModeless(janela);
    janela->Form_Activate();
    return janela;
  }
  void fecha() {
    Formularios::Descarrega(janela);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    janela = nullptr;
  }

  // A stored party with the columns the tests look at.
  void cliente(const QString& docto, const QString& nome, int status, int tipo = 0, const QVariant& codigo = {},
               const QString& cidade = "RECIFE", const QString& uf = "PE") {
    cnnBanco.Execute(
        "insert into clifor (cf_docto, cf_tipo_docto, cf_nome, cf_status, cf_codigo, cf_ender, cf_cidade, cf_uf, "
        "cf_pais, cf_cep, cf_cepcob, cf_cepent, cf_endercob, cf_cidadecob, cf_ufcob, cf_enderent, cf_cidadeent, "
        "cf_ufent, cf_enquadra, cf_desabilitado) values (?, ?, ?, ?, ?, 'RUA A, 1', ?, ?, 'BRASIL', 5010000, 5010000, "
        "5010000, 'RUA A, 1', ?, ?, 'RUA A, 1', ?, ?, 0, 'N')",
        {docto, tipo, nome, status, codigo.isValid() ? codigo : QVariant(QMetaType(QMetaType::QString)), cidade, uf,
         cidade, uf, cidade, uf});
  }
  QVariant valor(const QString& sql, const QVariantList& p = {}) {
    db::Recordset rs;
    rs.Open(sql, cnnBanco, db::Mode::Static, p);
    return rs.Eof() ? QVariant() : rs.value(0);
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return valor(sql, p).toInt(); }

  // Fills the fields of a valid new natural person.
  void preenche(frmccrClientes* w, const QString& docto, const QString& nome) {
    w->optDocto0->setChecked(true);
    w->optDocto_Click();
    w->tdbNumDocto->setTexto(docto);
    w->tdbNome->setText(nome);
    w->Tdbpais->setText("Brasil");
    w->tdbEnder->setText("Rua das Flores, 10");
    w->TdbCEP->setTexto("50100-000");
    w->tdbCidade->setText("Recife");
    w->cmbUF->setCurrentIndex(Clientes_IndiceUF("PE"));
    w->cmdOMesmo_Click();
    w->cmdMesmoEnt_Click();
  }
  static int Clientes_IndiceUF(const char* uf) { return int(FuncoesDiv::IndiceUF(QString::fromLatin1(uf))); }

  // The one message shown since the last check, and forgets it.
  void esperaMensagem(const QString& texto, int estilo, const QString& titulo) {
    ASSERT_EQ(msgs().shown.size(), 1) << texto.toStdString();
    EXPECT_EQ(msgs().shown[0].text, texto);
    EXPECT_EQ(msgs().shown[0].style, estilo);
    EXPECT_EQ(msgs().shown[0].title, titulo);
    msgs().shown.clear();
  }
  void semMensagem() {
    EXPECT_TRUE(msgs().shown.isEmpty()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].text.toStdString());
    msgs().shown.clear();
  }

  frmccrClientes* janela = nullptr;
  std::shared_ptr<ui::FakeClock> relogio;
  std::shared_ptr<ui::Clock> relogioAntigo;
};

}  // namespace clientestest
