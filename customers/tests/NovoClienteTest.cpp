// A clerk registers a new customer in the register window by keyboard and mouse: the
// boxes as she meets them, the address copied with one press, the insert and what the window
// says afterwards, and the grids' headings.

#include "customers/tests/ClientesFixture.h"

#include "platform/ui/Screen.h"
#include "platform/widgets/ListGrid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace clientestest;

namespace {

class NovoClienteTest : public ClientesTest {
 protected:
  frmccrClientes* abreNaTela() {
    menu->resize(1366, 738);
    menu->show();
    frmccrClientes* w = abre();
    QApplication::setActiveWindow(menu.get());
    QApplication::processEvents();
    return w;
  }
  // A click into a box, then its keys, as the clerk types them.
  static void digita(QWidget* caixa, const QString& teclas) {
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(4, caixa->height() / 2));
    QApplication::processEvents();
    for (const QChar c : teclas) {
      if (c.unicode() < 128)
        QTest::keyClick(caixa, char(c.unicode()));
      else  // an accented letter as the keyboard layout gives it: a key with its text
        QTest::sendKeyEvent(QTest::Click, caixa, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QApplication::processEvents();
  }
  static void clica(QPushButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  QString status() { return ui::screen().panelText(5); }
};

TEST_P(NovoClienteTest, ANewCustomerTypedWithOnePressOfEachCopyIsStoredAndSaidSo) {
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('3509502', 'CAMPINAS', 'SP')");
  frmccrClientes* w = abreNaTela();
  semMensagem();
  // The country of the shop's establishments is proposed, with the Brazilian postal-code mask.
  EXPECT_EQ(w->Tdbpais->text(), "BRASIL");
  EXPECT_EQ(w->TdbCEP->mascara(), Clientes::MascaraCepBrasil);

  digita(w->tdbNumDocto, "52998224725");
  digita(w->tdbNome, "José Carlos Pereira");
  digita(w->tdbEnder, "Av. Brasil, 455");
  digita(w->tdbBairro, "Jardim América");
  digita(w->TdbCEP, "13020002");
  digita(w->tdbCidade, "Campinas");
  // The click leaves the city, which the register completes from the city register first.
  clica(w->cmdOMesmo);
  semMensagem();
  EXPECT_EQ(w->tdbEnderCob->text(), "Av. Brasil, 455");
  EXPECT_EQ(w->tdbBairroCob->text(), "Jardim América");
  EXPECT_EQ(w->tdbCEPCob->valor(), "13020002");
  EXPECT_EQ(w->tdbCidadeCob->text(), "CAMPINAS");
  EXPECT_EQ(w->cmbUFCob->currentText(), "SP");
  clica(w->cmdMesmoEnt);
  EXPECT_EQ(w->tdbEnderEnt->text(), "Av. Brasil, 455");
  EXPECT_EQ(w->cmbUFEnt->currentText(), "SP");

  QTest::keyClick(w->tdbFone, Qt::Key_Insert);
  QApplication::processEvents();
  semMensagem();
  db::Recordset rs;
  rs.Open("select * from clifor where cf_docto = ?", cnnBanco, db::Mode::Static, {kCpf1});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value("cf_nome").toString(), "JOSÉ CARLOS PEREIRA");
  EXPECT_EQ(rs.value("cf_pais").toString(), "BRASIL");
  EXPECT_EQ(rs.value("cf_endercob").toString(), "AV. BRASIL, 455");
  EXPECT_EQ(rs.value("cf_cidadeent").toString(), "CAMPINAS");
  EXPECT_EQ(rs.value("cf_ufcob").toString(), "SP");
  EXPECT_EQ(rs.value("cf_cepcob").toInt(), 13020002);
  EXPECT_EQ(rs.value("cid_codigo").toString().trimmed(), "3509502");
  EXPECT_EQ(status(), "Cliente incluído.");
  // The register stays on the page worked on; the contacts and dependants are a tab away.
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
}

// Old rows of a large register hold an empty text as their code: a customer typed without a
// code is stored and updated beside them, and a code typed is still refused when taken.
TEST_P(NovoClienteTest, ACustomerWithoutACodeIsStoredAndUpdatedBesideRowsWithABlankCode) {
  cliente(kCpf2, "MARIA APARECIDA DOS SANTOS SEM CODIGO NO CADASTRO ANTIGO LTD", 4, 0, QString(""));
  frmccrClientes* w = abreNaTela();
  preenche(w, kCpf1, "JOSÉ CARLOS PEREIRA");
  QTest::keyClick(w->tdbFone, Qt::Key_Insert);
  QApplication::processEvents();
  semMensagem();
  EXPECT_EQ(status(), "Cliente incluído.");
  EXPECT_EQ(conta("select count(*) from clifor where cf_docto = ? and cf_codigo is null", {kCpf1}), 1);
  digita(w->tdbFone, "81 3333-4444");
  QTest::keyClick(w->tdbFone, Qt::Key_F3);
  QApplication::processEvents();
  semMensagem();
  EXPECT_EQ(valor("select cf_fone from clifor where cf_docto = ?", {kCpf1}).toString().trimmed(), "81 3333-4444");
  // A code another customer holds is refused as before.
  cnnBanco.Execute("update clifor set cf_codigo = '00077' where cf_docto = ?", {kCpf2});
  w->tdbCodigo->setText("00077");
  msgs().answer(ui::OK);
  QTest::keyClick(w->tdbFone, Qt::Key_F3);
  QApplication::processEvents();
  esperaMensagem("Código já cadastrado como Cliente Ativo.", 16, "Inclusão Tabela clifor");
}

TEST_P(NovoClienteTest, WhileTheCityRegisterIsEmptyABrazilianCityStaysAsTyped) {
  frmccrClientes* w = abreNaTela();
  digita(w->tdbCidade, "Valinhos");
  clica(w->cmdOMesmo);
  semMensagem();
  EXPECT_EQ(w->tdbCidadeCob->text(), "Valinhos");
  EXPECT_EQ(QApplication::focusWidget(), w->cmdOMesmo);
  // Once the register holds cities, a city it lacks is refused and keeps the focus.
  cnnBanco.Execute("insert into cidades (cid_codigo, cid_nome, cid_uf) values ('3509502', 'CAMPINAS', 'SP')");
  msgs().answerAll();
  digita(w->tdbCidade, "x");
  clica(w->cmdMesmoEnt);
  esperaMensagem("Cidade não encontrada no cadastro.", 64, "Cidades");
  EXPECT_EQ(QApplication::focusWidget(), w->tdbCidade);
}

TEST_P(NovoClienteTest, EnterReachesEachCopyButtonAndPressesIt) {
  frmccrClientes* w = abreNaTela();
  w->Tdbpais->clear();  // no city register lookup: the city stays as typed
  digita(w->tdbEnder, "Rua das Flores, 10");
  digita(w->tdbCidade, "Olinda");
  digita(w->cmbUF, "PE");
  QTest::keyClick(w->cmbUF, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w->cmdOMesmo);
  QTest::keyClick(w->cmdOMesmo, Qt::Key_Return);
  EXPECT_EQ(w->tdbEnderCob->text(), "Rua das Flores, 10");
  EXPECT_EQ(w->cmbUFCob->currentText(), "PE");
  w->cmbUFCob->setFocus();
  QTest::keyClick(w->cmbUFCob, Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w->cmdMesmoEnt);
  QTest::keyClick(w->cmdMesmoEnt, Qt::Key_Enter);
  EXPECT_EQ(w->tdbCidadeEnt->text(), "Olinda");
  semMensagem();
}

TEST_P(NovoClienteTest, TheProposedCountryIsNoSearchCriterionButATypedOneIs) {
  cliente(kCpf1, "ANA SEM PAIS", 4);
  cnnBanco.Execute("update clifor set cf_pais = null");
  cliente(kCpf2, "ANA DO URUGUAI", 4);
  cnnBanco.Execute("update clifor set cf_pais = 'URUGUAI' where cf_docto = ?", {kCpf2});
  frmccrClientes* w = abreNaTela();
  auto achados = [&] {
    QStringList nomes;
    for (adoRSAux6.MoveFirst(); !adoRSAux6.Eof(); adoRSAux6.MoveNext()) nomes << adoRSAux6.value("cf_nome").toString();
    return nomes;
  };
  w->tdbNome->setText("ANA");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(achados(), QStringList({"ANA DO URUGUAI", "ANA SEM PAIS"}));
  // After a clearing the proposal is back, and still no criterion; typed over, it is one.
  w->Limpar();
  EXPECT_EQ(w->Tdbpais->text(), "BRASIL");
  w->tdbNome->setText("ANA");
  w->Procurar();
  EXPECT_EQ(achados(), QStringList({"ANA DO URUGUAI", "ANA SEM PAIS"}));
  w->Limpar();
  w->tdbNome->setText("ANA");
  w->Tdbpais->setFocus();
  QTest::keyClick(w->Tdbpais, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(w->Tdbpais, "urug");
  w->Procurar();
  semMensagem();
  EXPECT_EQ(achados(), QStringList({"ANA DO URUGUAI"}));
  // A customer shown keeps its country as a criterion of the next search.
  w->Limpar();
  w->tdbNome->setText("ANA DO");
  w->Procurar();
  w->tdbNome->setText("ANA");
  w->Procurar();
  EXPECT_EQ(achados(), QStringList({"ANA DO URUGUAI"}));
}

TEST_P(NovoClienteTest, TheListsHeadingsShowWhole) {
  frmccrClientes* w = abreNaTela();
  for (widgets::ListGrid* grade : {w->grdContatos, w->grdDep, w->grdUso}) {
    for (int i = 0; i < w->SSTab1->count(); ++i)
      if (w->SSTab1->widget(i)->isAncestorOf(grade)) w->SSTab1->setCurrentIndex(i);
    QApplication::processEvents();
    QHeaderView* h = grade->horizontalHeader();
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
      EXPECT_GE(h->sectionSize(i), h->sectionSizeHint(i))
          << grade->objectName().toStdString() << ": "
          << grade->model()->headerData(i, Qt::Horizontal).toString().toStdString();
    }
  }
}

}  // namespace

VESK_DB_SUITE(NovoClienteTest);
