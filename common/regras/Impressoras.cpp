#include "common/regras/Impressoras.h"
#include "common/ParamChaves.h"

#include "common/FuncoesDiv.h"

#include "platform/print/RawPrinter.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"

#include <QInputDialog>

QString strImpressoraEscolhida;

namespace {

// Until the printer choice window takes its place: an editable list of the installed
// printers, the default one first.
class EscolhaPorLista : public EscolhaImpressora {
 public:
  QString escolhe() override {
    QInputDialog dlg;
    dlg.setObjectName(QStringLiteral("frmImpressoras"));
    dlg.setWindowTitle(QStringLiteral("Configuração de Impressora"));
    dlg.setLabelText(QStringLiteral("Selecione o nome da impressora matricial"));
    dlg.setOkButtonText(QStringLiteral("&OK"));
    dlg.setCancelButtonText(QStringLiteral("&Cancela"));
    dlg.setComboBoxEditable(true);
    dlg.setComboBoxItems(print::installedPrinters());
    dlg.setTextValue(print::defaultPrinter());
    if (ui::modals().exec(dlg) != QDialog::Accepted) return {};
    return dlg.textValue();
  }
};

std::shared_ptr<EscolhaImpressora>& atual() {
  static std::shared_ptr<EscolhaImpressora> e = std::make_shared<EscolhaPorLista>();
  return e;
}

}  // namespace

EscolhaImpressora& escolhaImpressora() { return *atual(); }

std::shared_ptr<EscolhaImpressora> setEscolhaImpressora(std::shared_ptr<EscolhaImpressora> e) {
  auto anterior = atual();
  atual() = e ? std::move(e) : std::make_shared<EscolhaPorLista>();
  return anterior;
}

namespace FuncoesDiv {

QString DescricaoImpressora(short tipo) {
  switch (tipo) {
    case 1: return QStringLiteral("Impressora para impressão das Notas Fiscais (Impressão Texto)");
    case 2: return QStringLiteral("Impressora para impressão dos Pedidos (Impressão Texto)");
    case 3: return QStringLiteral("Impressora para impressão dos Boletos (Impressão Texto)");
    case 4: return QStringLiteral("Impressora para impressão das Duplicatas (Impressão Texto)");
    case 5: return QStringLiteral("Impressora para impressão de operações de caixa (Impressão Texto)");
    case 6: return QStringLiteral("Impressora para impressão das O.S. (Impressão Texto)");
    case 7: return QStringLiteral("Impressora para impressão das Rezeza (Impressão texto)");
    case 8: return QStringLiteral("Impressora para Impressão de Rezeza(Impressão texto)");
    case 9: return QStringLiteral("Impressora para Impressão de Notas Promissórias (Impressão texto)");
    case 10: return QStringLiteral("Impressora para Impressão de Comprovante Cancelamento (Impressão texto)");
    case 11: return QStringLiteral("Impressora para Impressão de Comprovante de Consignação (Impressão texto)");
    default: return {};
  }
}

QString ImpressoraTexto(short tipo, const QString& estacao) {
  const Param::ParamKey chave = Param::ImpressoraDocumento(tipo);
  const QString gravada = Param::LeParametro(chave, false, estacao);
  if (!gravada.isEmpty()) return gravada;
  ui::screen().setMousePointer(ui::vbDefault);
  strImpressoraEscolhida = escolhaImpressora().escolhe();
  const QString descricao = DescricaoImpressora(tipo);
  Param::GravaParametro(chave, strImpressoraEscolhida, descricao, estacao, tipo, QStringLiteral("IMPRESSORA"), descricao);
  return strImpressoraEscolhida;
}

}  // namespace FuncoesDiv
