// Every report window's run cancelled at several moments, from the click to its preview: just
// before its first, second, middle and last statement of the work, and at its first and last
// turn of the windows' events (the user's Esc): no viewer, no message, the status says so, no
// transaction stays open, the station's work tables are as they were before the click, and the
// same window runs its report whole afterwards.

#include "reports/tests/RelatoriosFixture.h"

#include "customers/ZeltoBrumo.h"
#include "reports/abc/JanelasAbc.h"
#include "reports/cadastros/JanelasCadastros.h"
#include "reports/comissao/RelatoriosComissao.h"
#include "reports/manutencao/JanelasManutencao.h"
#include "reports/products/JanelasProdutos.h"
#include "reports/sales/JanelasDescontos.h"
#include "reports/sales/JanelasPagamento.h"
#include "tests/support/kit/RetratoTabelas.h"

#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaData.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace relatoriostest {
namespace {

// The work tables of the schema (the stations' spool_ tables).
QStringList tabelasDeTrabalho() {
  const QString sql = strBanco == QLatin1String("SQLite")
                          ? QStringLiteral("select name from sqlite_master where type = 'table' and name like 'spool%' order by 1")
                          : QStringLiteral("select table_name from information_schema.tables where table_schema = "
                                           "current_schema() and table_name like 'spool%' order by 1");
  QStringList t;
  QSqlQuery q = cnnBanco.Run(sql);
  while (q.next()) t << q.value(0).toString();
  return t;
}

// The surrogate keys a work table's rows take anew when a run remakes them.
const QStringList kChaves{"chave", "id"};

// A moment of the run: before its n-th statement of the work, or at its n-th turn of events.
struct Momento {
  enum Tipo { Comando, Vez } tipo;
  int n;
  std::string nome() const { return (tipo == Comando ? "statement " : "turn ") + std::to_string(n); }
};

// The first, second, middle and last of `total`.
QList<int> escolhidos(int total) {
  QList<int> r;
  for (int n : {1, 2, (total + 1) / 2, total})
    if (n >= 1 && n <= total && !r.contains(n)) r << n;
  return r;
}

class CancelarRelatorios : public RelatoriosTest {
 protected:
  // Runs the window's report once; `momento` (if any) cancels it there. The counts of the
  // work's statements and turns are left in comandos and vezes.
  void rodaCancelando(QWidget* w, QPushButton* imprime, const std::optional<Momento>& momento) {
    comandos = vezes = 0;
    cancelou = false;
    msgs().shown.clear();
    const int antesPrevias = previews;
    // From the click to the preview (or the message that stands for it).
    const auto emCurso = [&] {
      return FuncoesDiv::TrabalhoLongo::Ativo() && !cancelou && previews == antesPrevias && msgs().shown.isEmpty();
    };
    const auto cancela = [&] {
      cancelou = true;
      FuncoesDiv::TrabalhoLongo::Cancela();
    };
    const db::Connection::Observer antes =
        db::Connection::setObserver([&](const db::Connection&, const QString&, const QVariantList&) {
          if (!emCurso()) return;
          ++comandos;
          if (momento && momento->tipo == Momento::Comando && momento->n == comandos) cancela();
        });
    // Fires at each turn the work gives the windows' events.
    QTimer vez;
    vez.setInterval(0);
    FuncoesDiv::TrabalhoLongo::PermiteNaEspera(&vez);
    QObject::connect(&vez, &QTimer::timeout, [&] {
      if (!emCurso()) return;
      ++vezes;
      if (momento && momento->tipo == Momento::Vez && momento->n == vezes) {
        cancelou = true;
        QTest::keyClick(w, Qt::Key_Escape);  // the user's Esc, held for the work's Cancelar
      }
    });
    vez.start();
    paginas.reset();
    imprime->click();
    vez.stop();
    db::Connection::setObserver(antes);
    mostrou = previews != antesPrevias;
  }

  int comandos = 0, vezes = 0;
  bool cancelou = false, mostrou = false;
};

}  // namespace

TEST_P(CancelarRelatorios, EveryReportWindowCancelledFromTheClickToItsPreviewEndsClean) {
  RelatoriosAbc::RegistraFormularios();
  RelatoriosProdutos::RegistraFormularios();
  RelatoriosComissao::RegistraFormularios();
  RelatoriosManutencao::RegistraFormularios();
  RelatoriosCadastros::RegistraFormularios();
  const QStringList tabelas = tabelasDeTrabalho();
  ASSERT_TRUE(tabelas.contains("spool_curvabc_produto") && tabelas.contains("spool_comissao"));
  msgs().answerAll();
  int cancelados = 0, janelas = 0;
  for (const QString& nome : Formularios::Nomes()) {
    SCOPED_TRACE(nome.toStdString());
    QPushButton* imprime = nullptr;
    QWidget* w = abreNoSemestre(nome, imprime);
    if (!w) continue;
    // What else a window needs to run.
    if (auto* c = qobject_cast<frmvenRelClientesNatOp*>(w)) c->ucsCliente->setDocto("99.999.999/9999-99");
    if (auto* s = qobject_cast<frmvenRelSemestrais*>(w)) s->tdbMes->setTexto("06/2026");
    bool comTrabalho = false;
    // The window as it opens, then with each of its options chosen in turn (they choose the
    // design and the work tables).
    auto cancelaEmCadaMomento = [&](const QString& opcao) {
      SCOPED_TRACE(opcao.toStdString());
      // Whole first: how many statements and turns the work takes, whether it shows a report.
      rodaCancelando(w, imprime, std::nullopt);
      const bool previa = mostrou;
      const auto resposta = msgs().shown;
      const int totalComandos = comandos, totalVezes = vezes;
      if (totalComandos == 0 && totalVezes == 0) return;
      comTrabalho = true;
      QList<Momento> momentos;
      for (int n : escolhidos(totalComandos)) momentos << Momento{Momento::Comando, n};
      for (int n : escolhidos(totalVezes)) momentos << Momento{Momento::Vez, n};
      for (const Momento& m : momentos) {
        SCOPED_TRACE(m.nome());
        const QStringList antes = testkit::RetratoTabelas(cnnBanco, tabelas, kChaves);
        ui::screen().setPanelText(5, QString());
        rodaCancelando(w, imprime, m);
        // A run may take fewer turns than the one before: a moment it did not reach is no cancel.
        if (!cancelou) {
          msgs().shown.clear();
          continue;
        }
        ++cancelados;
        EXPECT_FALSE(mostrou) << "a cancelled report was shown";
        EXPECT_TRUE(msgs().shown.isEmpty()) << (msgs().shown.isEmpty() ? "" : msgs().shown[0].title.toStdString() + ": " +
                                                                                  msgs().shown[0].text.toStdString());
        msgs().shown.clear();
        EXPECT_EQ(ui::screen().panelText(5), QStringLiteral("Operação cancelada."));
        EXPECT_EQ(cnnBanco.transactionLevel(), 0);
        EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("cmdCancelarTrabalho")), nullptr);
        const QStringList depois = testkit::RetratoTabelas(cnnBanco, tabelas, kChaves);
        for (int t = 0; t < tabelas.size(); ++t)
          EXPECT_TRUE(depois[t] == antes[t]) << tabelas[t].toStdString() << " changed by a cancelled run";
      }
      // The window runs again as before the cancels.
      rodaCancelando(w, imprime, std::nullopt);
      EXPECT_EQ(mostrou, previa);
      EXPECT_EQ(msgs().shown.size(), resposta.size());
    };
    cancelaEmCadaMomento(QString());
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
      if (o->isVisibleTo(w) && o->isEnabled() && !o->isChecked()) {
        o->click();
        cancelaEmCadaMomento(o->objectName());
      }
    if (comTrabalho) ++janelas;
    fecha(w);
  }
  EXPECT_GT(janelas, 35);
  EXPECT_GT(cancelados, 4 * janelas);
}
VESK_DB_SUITE(CancelarRelatorios);

}  // namespace relatoriostest
