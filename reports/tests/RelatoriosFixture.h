#pragma once
// The report tests: the shell's main window, the sales report windows registered, company 1
// establishment 1 chosen, the sample of sales written, and the previews caught (their pages
// kept, also read back from PDF).

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "common/shell/tests/ShellFixture.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/CaixaData.h"
#include "reports/sales/FormulariosVendas.h"
#include "reports/sales/JanelasVendas.h"
#include "reports/tests/TotaisPdf.h"
#include "tests/support/amostra/AmostraVendas.h"
#include "tests/support/main/PdfText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>

namespace relatoriostest {

class RelatoriosTest : public shelltest::ShellTest {
 protected:
  // Every report test starts from the shell's company and the sample of sales: written once
  // per process into the model its databases are copied from.
  QString modelo() const override { return QStringLiteral("amostra"); }
  void preparaModelo(db::Connection& cn) override {
    ShellTest::preparaModelo(cn);
    empresaTeste(cn);
    amostra::Gera(cn);
  }
  void SetUp() override {
    ShellTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    relogio = std::make_shared<ui::FakeClock>(QDateTime(QDate(2026, 7, 10), QTime(9, 0)));
    relogioAntigo = ui::setClock(relogio);
    janelaPrincipal();
    RelatoriosVendas::RegistraFormularios();
    intEmpresa = 1;
    intEstab = 1;
    antigo = relatorio::setExecutorModal([this](QDialog& d) {
      if (auto* v = dynamic_cast<frmViewer*>(&d)) {
        ++previews;
        paginas = v->pages();
        if (falhaNoPreview) throw vb::Error(vb::ErrInvalidCall, QStringLiteral("falha simulada"));
      }
      return int(QDialog::Accepted);
    });
  }
  void TearDown() override {
    for (QWidget* w : abertas)
      if (w) Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (relogioAntigo) ui::setClock(relogioAntigo);
    relatorio::setExecutorModal(antigo);
    ShellTest::TearDown();
  }

  template <class T>
  T* abre(const char* nome) {
    auto* w = static_cast<T*>(Formularios::Cria(QString::fromLatin1(nome)));
    if (!w) return nullptr;
    Formularios::MostraModeless(w);
    abertas << w;
    return w;
  }
  void fecha(QWidget* w) {
    Formularios::Descarrega(w);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A registered window shown with the sample's half year in every pair of its date boxes, and
  // the button that runs its report (the filter windows' "Continua >>>", or their print button
  // by its name) in `imprime`; nothing (the window closed again) when it has no such button.
  QWidget* abreNoSemestre(const QString& nome, QPushButton*& imprime) {
    imprime = nullptr;
    QWidget* w = Formularios::Cria(nome);
    if (!w) return nullptr;
    Formularios::MostraModeless(w);
    abertas << w;
    QApplication::processEvents();
    const QList<CaixaData*> datas = w->findChildren<CaixaData*>();
    for (int k = 0; k < datas.size(); ++k) datas[k]->setTexto(k % 2 == 0 ? "01/01/2026" : "10/07/2026");
    imprime = w->findChild<QPushButton*>(QStringLiteral("cmdImprime"));
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (!imprime && b->text().remove('&') == QStringLiteral("Continua >>>")) imprime = b;
    if (!imprime || !imprime->isVisibleTo(w) || !imprime->isEnabled()) {
      fecha(w);
      return nullptr;
    }
    return w;
  }

  static void periodo(JanelaRelatorio* w, const QString& ini, const QString& fin) {
    w->tdbPeriodoIni->setTexto(ini);
    w->tdbPeriodoFin->setTexto(fin);
  }
  // Runs the window's report; the preview's pages are in `paginas`.
  void roda(JanelaRelatorio* w) {
    paginas.reset();
    w->cmdImprime->click();
  }

  // One number of the test's own SQL (a sum rounded to cents).
  double soma(const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q = cnnBanco.Run(sql, valores);
    if (!q.next() || q.value(0).isNull()) return 0;
    return std::round(q.value(0).toString().toDouble() * 100) / 100;
  }
  static QString brl(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

  // Every line of the PDF of the last preview.
  QStringList linhasPdf() {
    QStringList out;
    if (!paginas) return out;
    for (const QStringList& p : reporttest::pdfPages(*paginas, dir)) out << p;
    return out;
  }
  // The amounts that follow a label on the lines of the PDF, in order.
  static QList<double> valoresApos(const QStringList& linhas, const QString& rotulo) {
    return ValoresApos(linhas, rotulo);
  }
  QStringList toc() const {
    QStringList t;
    if (paginas)
      for (const report::TocEntry& e : paginas->toc) t << e.text;
    return t;
  }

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

  // What counts as a sale in the sample, over pedidos a and nat_operacao n (company 1,
  // establishment 1, type 'S', a nature marked for the reports).
  static QString vendas(bool soRelatorios = true) {
    return QStringLiteral(" from pedidos a, nat_operacao n where a.emp_codigo = 1 and a.est_codigo = 1 and "
                          "a.emp_codigo = n.emp_codigo and a.ped_natoper = n.no_codigo and a.ped_nocomp = n.no_comp and "
                          "a.ped_tipo = 'S'") +
           (soRelatorios ? QStringLiteral(" and n.no_relatorios = 1") : QString());
  }
  static QVariant dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

  std::shared_ptr<const report::Document> paginas;
  int previews = 0;
  bool falhaNoPreview = false;
  QTemporaryDir dir;
  QList<QPointer<QWidget>> abertas;
  relatorio::ExecutorModal antigo;
  std::shared_ptr<ui::FakeClock> relogio;
  std::shared_ptr<ui::Clock> relogioAntigo;
};

}  // namespace relatoriostest
