#include "common/relatorio/Relatorio.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/Modal.h"
#include "common/relatorio/frmViewer.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Avanco.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <optional>

namespace FuncoesDiv {

namespace {

const QString kAbrindo = QStringLiteral("Abrindo relatório...        ");

void semRegistros() {
  strMensagem = QStringLiteral("Não há nenhum registro atualmente! Refaça a pesquisa ou inclua algum registro.");
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Impressão");
  Mensagem();
}

// The row a recordset stands on, put back after the preview (also when the preview fails);
// a recordset past its last row (or before its first) goes back there.
class Posicao {
 public:
  explicit Posicao(db::Recordset& rs) : rs_(rs), eof_(rs.Eof()), bof_(rs.Bof()) {
    if (!eof_ && !bof_) marca_ = rs.Bookmark();
    rs.MoveFirst();
  }
  ~Posicao() {
    try {
      volta();
    } catch (...) {
      // a row deleted meanwhile: the recordset stays where the design left it
    }
  }
  void volta() {
    if (voltou_) return;
    voltou_ = true;
    if (!rs_.isOpen() || rs_.RecordCount() == 0) return;
    if (eof_) {
      rs_.MoveLast();
      rs_.MoveNext();
    } else if (bof_) {
      rs_.MoveFirst();
      rs_.MovePrevious();
    } else {
      rs_.setBookmark(marca_);
    }
  }

 private:
  db::Recordset& rs_;
  bool eof_, bof_;
  bool voltou_ = false;
  double marca_ = 0;
};

// A work cancelled before its preview (a selection the cancel stopped answers no rows) shows
// no viewer and no message: its window's trap tells the cancellation.
void paraSeCancelado() {
  if (TrabalhoLongo::Cancelado()) throw vb::Error(vb::ErrCancelado, db::Connection::textoCancelado());
}

// The run drives the status bar's progress by the share of the rows the design has read
// (parte, 0 to 1) and lets the windows repaint meanwhile.
void mostra(report::Report& relatorio, const std::function<double()>& parte) {
  relatorio.restart();
  frmViewer viewer(QApplication::activeWindow());
  const int ponteiro = ui::screen().MousePointer();  // the caller's, restored after the bar
  Progresso(0);
  const report::Avanco antigo =
      report::setAvanco([&parte](int) { ProgressoAvanca(100.0 * std::clamp(parte(), 0.0, 1.0)); });
  try {
    viewer.RunReport(relatorio);
  } catch (...) {
    report::setAvanco(antigo);
    Progresso(101);
    ui::screen().setMousePointer(ponteiro);
    throw;
  }
  report::setAvanco(antigo);
  Progresso(101);
  ui::screen().setMousePointer(ponteiro);
  if (TrabalhoLongo::Cancelado()) {
    // The design's own statements were stopped: its pages are not the report's.
    relatorio.restart();
    report::ForgetTexts();
    paraSeCancelado();
  }
  relatorio::ExibeModal(viewer);
  // The pages were for the preview: the design's single instance would keep its last report
  // (a year's, hundreds of megabytes) until it runs again; and the texts measured for it would
  // stay among the engine's, which every report run after it adds to.
  relatorio.restart();
  report::ForgetTexts();
}

double parteLida(const db::Recordset& rs) {
  return rs.RecordCount() > 0 && !rs.Eof() ? double(rs.AbsolutePosition()) / rs.RecordCount() : 1.0;
}

}  // namespace

void AbreRelatorio(db::Recordset& rs, report::Report& relatorio) {
  ui::screen().setMousePointer(ui::vbDefault);
  paraSeCancelado();
  if (rs.RecordCount() == 0) {
    semRegistros();
    return;
  }
  MensagemStatus(kAbrindo);
  {
    Posicao posicao(rs);
    mostra(relatorio, [&rs] { return parteLida(rs); });
    posicao.volta();
  }
  MensagemStatus(QString());
}

void AbreRelatorioLista(xarray::XArray& lista, report::Report& relatorio) {
  ui::screen().setMousePointer(ui::vbDefault);
  paraSeCancelado();
  if (lista.Count(1) == 0) {
    semRegistros();
    return;
  }
  MensagemStatus(kAbrindo);
  mostra(relatorio, [] { return 0.0; });
  MensagemStatus(QString());
}

void AbreRelatorio2(db::Recordset& rs1, db::Recordset& rs2, report::Report& relatorio) {
  paraSeCancelado();
  if (rs1.RecordCount() == 0 && rs2.RecordCount() == 0) {
    semRegistros();
    return;
  }
  MensagemStatus(kAbrindo);
  {
    std::optional<Posicao> p1, p2;
    if (rs1.RecordCount() != 0) p1.emplace(rs1);
    if (rs2.RecordCount() != 0) p2.emplace(rs2);
    mostra(relatorio, [&] {
      const int total = rs1.RecordCount() + rs2.RecordCount();
      const int lidas = (rs1.Eof() ? rs1.RecordCount() : rs1.AbsolutePosition()) +
                        (rs2.Eof() ? rs2.RecordCount() : rs2.AbsolutePosition());
      return total > 0 ? double(lidas) / total : 1.0;
    });
    if (p1) p1->volta();
    if (p2) p2->volta();
  }
  MensagemStatus(QString());
}

}  // namespace FuncoesDiv
