// The order-slip sale's message and picture settings: the per-company round trip, the
// session globals, the colour and folder choices, and the picture list.

#include "sales/dialogos/Promocional.h"
#include "sales/dialogos/frmConfImage.h"
#include "sales/dialogos/frmConfMensage.h"

#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Modals.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString rezeza(const QString& secao, const QString& chave) { return settings::GetSetting("Rezeza", secao, chave, "<none>"); }

// The windows' load restores the status text, which reads the establishment: a session.
class PromocionalTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    intEmpresa = 1;
  }

  // Opens the window, runs the script on it, and closes it (cancels when still open).
  template <class Janela>
  void abre(std::function<void(Janela&)> script) {
    testkit::modals().script([&](QWidget& w) { script(static_cast<Janela&>(w)); });
    Janela j;
    ui::modals().exec(j);
  }
  static void arquivo(const QString& caminho) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  static QStringList fotos() {
    QStringList nomes;
    for (int l = 1; l <= xaFotos.UpperBound(1); ++l) nomes << xaFotos(l, 1).toString();
    return nomes;
  }
};

TEST_P(PromocionalTest, MessageDefaultsSavedAtOnceReachTheSlipSale) {
  abre<frmConfMensage>([](frmConfMensage& w) {
    EXPECT_EQ(w.windowTitle(), "Configuração de Mensagem");
    EXPECT_EQ(w.tdbMensag->text(), "M E N S A G E M    P R O M O C I O N A L");
    EXPECT_EQ(w.sldVel->value(), 10);
    EXPECT_EQ(w.Cor(), 0);
    EXPECT_EQ(w.lblCor->palette().color(QPalette::Window), QColor(Qt::black));
    w.cmdSenha->click();
  });
  EXPECT_EQ(rezeza("1", "tdbMensag"), "M E N S A G E M    P R O M O C I O N A L");
  EXPECT_EQ(rezeza("1", "sldVel"), "10");
  EXPECT_EQ(rezeza("1", "lblCor"), "0");
  EXPECT_EQ(strMsgPromocional, "M E N S A G E M    P R O M O C I O N A L");
  EXPECT_EQ(lngVelMsgPromocional, 10);
  EXPECT_EQ(lngCorMsgPromocional, 0);
  // The slip sale reads the stored speed, not its own default.
  EXPECT_EQ(Promocional::LeNumero("sldVel", "50"), 10);
}

TEST_P(PromocionalTest, MessageRoundTripInCapitalsWithTheChosenColourPerCompany) {
  abre<frmConfMensage>([](frmConfMensage& w) {
    w.tdbMensag->setText("promoção de verão");
    w.sldVel->setValue(73);
    testkit::modals().script("cdConfig_impres", [](QWidget& d) {
      auto& cor = static_cast<QColorDialog&>(d);
      EXPECT_EQ(cor.currentColor(), QColor(Qt::black));  // proposes the swatch's colour
      cor.setCurrentColor(QColor(10, 20, 30));
      cor.accept();
    });
    QTest::mouseDClick(w.lblCor, Qt::LeftButton);
    EXPECT_EQ(w.Cor(), 10 + 256 * 20 + 65536 * 30);
    w.cmdSenha->click();
  });
  const QString cor = QString::number(10 + 256 * 20 + 65536 * 30);
  EXPECT_EQ(rezeza("1", "tdbMensag"), "PROMOÇÃO DE VERÃO");
  EXPECT_EQ(rezeza("1", "sldVel"), "73");
  EXPECT_EQ(rezeza("1", "lblCor"), cor);
  EXPECT_EQ(strMsgPromocional, "PROMOÇÃO DE VERÃO");
  EXPECT_EQ(lngCorMsgPromocional, 10 + 256 * 20 + 65536 * 30);
  EXPECT_EQ(lngVelMsgPromocional, 73);

  abre<frmConfMensage>([&](frmConfMensage& w) {
    EXPECT_EQ(w.tdbMensag->text(), "PROMOÇÃO DE VERÃO");
    EXPECT_EQ(w.sldVel->value(), 73);
    EXPECT_EQ(w.lblCor->palette().color(QPalette::Window), QColor(10, 20, 30));
  });
  // Another company sees none of it.
  intEmpresa = 2;
  abre<frmConfMensage>([](frmConfMensage& w) {
    EXPECT_EQ(w.tdbMensag->text(), "M E N S A G E M    P R O M O C I O N A L");
    EXPECT_EQ(w.Cor(), 0);
  });
  EXPECT_EQ(rezeza("2", "tdbMensag"), "<none>");
}

TEST_P(PromocionalTest, CancellingTheMessageOrTheColourChangesNothing) {
  settings::SaveSetting("Rezeza", "1", "lblCor", "255");
  strMsgPromocional = "ANTES";
  abre<frmConfMensage>([](frmConfMensage& w) {
    testkit::modals().script("cdConfig_impres", [](QWidget& d) {
      static_cast<QColorDialog&>(d).setCurrentColor(Qt::green);
      static_cast<QColorDialog&>(d).reject();
    });
    QTest::mouseDClick(w.lblCor, Qt::LeftButton);
    EXPECT_EQ(w.Cor(), 255);
    w.tdbMensag->setText("outra");
    w.cmdCancelar->click();
  });
  EXPECT_EQ(rezeza("1", "tdbMensag"), "<none>");
  EXPECT_EQ(rezeza("1", "lblCor"), "255");
  EXPECT_EQ(strMsgPromocional, "ANTES");
}

TEST_P(PromocionalTest, PictureListKeepsLowerCaseJpgAndBmpOnly) {
  QTemporaryDir pasta;
  for (const char* nome : {"a.jpg", "b.jpg", "c.jpg", "D.JPG", "e.png", "f.bmp", ".jpg", "g.jpeg", "h.Jpg"})
    arquivo(pasta.filePath(nome));
  QDir(pasta.path()).mkdir("sub.bmp");  // a folder with such a name counts as the file system lists it
  const QString caminho = pasta.path() + "/";
  abre<frmConfImage>([&](frmConfImage& w) {
    EXPECT_EQ(w.windowTitle(), "Configuração de Imagens");
    EXPECT_EQ(w.tdbCaminho->text(), "C:\\");
    EXPECT_EQ(w.sldVel->value(), 10);
    w.tdbCaminho->setText(caminho);
    w.sldVel->setValue(2500);
    w.cmdSenha->click();
  });
  EXPECT_EQ(fotos(), (QStringList{"a.jpg", "b.jpg", "c.jpg", "f.bmp", "sub.bmp"}));
  EXPECT_EQ(intFotoAtual, 5);
  EXPECT_EQ(strVelFotos, "2500");
  EXPECT_EQ(rezeza("1", "tdbCaminho"), caminho);
  EXPECT_EQ(rezeza("1", "sldVelImag"), "2500");
  // Saved again: the same list, not a doubled one.
  abre<frmConfImage>([&](frmConfImage& w) {
    EXPECT_EQ(w.tdbCaminho->text(), caminho);
    EXPECT_EQ(w.sldVel->value(), 2500);
    w.cmdSenha->click();
  });
  EXPECT_EQ(intFotoAtual, 5);
  EXPECT_EQ(fotos().size(), 5);
}

TEST_P(PromocionalTest, AFolderThatGivesNoPicturesEmptiesTheList) {
  QTemporaryDir pasta, vazia;
  arquivo(pasta.filePath("a.jpg"));
  struct Case {
    const char* name;
    QString caminho;
  } const cases[] = {
      {"without its final separator", pasta.path()},
      {"a folder that does not exist", pasta.path() + "/nao-existe/"},
      {"the default of another system", "C:\\"},
      {"an empty text", ""},
      {"a folder without pictures", vazia.path() + "/"},
  };
  for (const Case& c : cases) {
    Promocional::ListaFotos(pasta.path() + "/");
    ASSERT_EQ(intFotoAtual, 1) << c.name;
    abre<frmConfImage>([&](frmConfImage& w) {
      w.tdbCaminho->setText(c.caminho);
      w.cmdSenha->click();
    });
    EXPECT_EQ(intFotoAtual, 0) << c.name;
    EXPECT_EQ(xaFotos.Count(1), 0) << c.name;
    EXPECT_EQ(rezeza("1", "tdbCaminho"), c.caminho) << c.name;
  }
}

TEST_P(PromocionalTest, TheFolderPickerGivesTheFolderWithItsSeparator) {
  QTemporaryDir pasta;
  QString pedida;
  QList<QString> respostas{pasta.path(), pasta.path() + "/", ""};
  auto antigo = relatorio::setEscolhaArquivo([&](const relatorio::PedidoArquivo& p) {
    EXPECT_TRUE(p.soPasta);
    EXPECT_EQ(p.titulo, "Image");
    pedida = p.pasta;
    return respostas.takeFirst();
  });
  abre<frmConfImage>([&](frmConfImage& w) {
    w.cmdLocaliza->click();
    EXPECT_EQ(pedida, "C:\\");
    EXPECT_EQ(w.tdbCaminho->text(), pasta.path() + "/");
    w.cmdLocaliza->click();
    EXPECT_EQ(w.tdbCaminho->text(), pasta.path() + "/");
    w.cmdLocaliza->click();  // cancelled: the box keeps its text
    EXPECT_EQ(w.tdbCaminho->text(), pasta.path() + "/");
    w.cmdCancelar->click();
  });
  relatorio::setEscolhaArquivo(antigo);
  // Cancelled: nothing stored and the list as it was.
  EXPECT_EQ(rezeza("1", "tdbCaminho"), "<none>");
}

VESK_DB_SUITE(PromocionalTest);

}  // namespace
