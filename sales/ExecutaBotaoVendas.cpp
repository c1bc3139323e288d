#include "sales/ExecutaBotaoVendas.h"
#include "common/ParamChaves.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/ExecutaBotaoGeral.h"
#include "common/shell/Formularios.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"

#include <QWidget>

using namespace FuncoesDiv;
using Despacho::Modo;

namespace Vendas {

db::Recordset adoRSAux7;

const QList<Linha>& Tabela() {
  static const QList<Linha> t = {
      {"btnGeralClientes", "frmccrClientes", Abre::Unica, Modo::Modeless, {}, false},
      {"btnGeralParamECF", "frmParametrosECF", Abre::Unica, Modo::Modeless, {}, false},
      {"btnGeraArquivoCat", "frmGeracaoArquivoCAT", Abre::Unica, Modo::Modeless, {}, false},
      {"btnVenPed", "frmvenPedidos", Abre::Unica, Modo::Modeless, {}, false},
      {"btnVenVenCF", "frmvenVendas", Abre::Nova, Modo::Modeless, "C", false},
      {"btnVenVenPed", "frmvenVendas", Abre::Nova, Modo::Modeless, "P", false},
      {"btnVenComCF", "frmvenVendasComanda", Abre::Nova, Modo::Modal, "C", false},
      {"btnVenComPed", "frmvenVendasComanda", Abre::Nova, Modo::Modal, "P", true},
      {"btnVenUtilitarios", "frmvenUtilitarios", Abre::Unica, Modo::Modal, {}, false},
      {"btnVenManutComanda", "frmVenComandasAbertas", Abre::Unica, Modo::Modal, {}, false},
      {"btnVenRelComandaAberta", "frmVenRelComandaAberta", Abre::Unica, Modo::Modal, {}, false},
      {"btnVenCrm", "frmGeraTxt", Abre::Unica, Modo::Modal, {}, false},
      {"btnNFDiv", "frmvenNFDir", Abre::Unica, Modo::Modeless, {}, false},
      {"btnCancelNF", "frmvenCancelaNF", Abre::Unica, Modo::Modeless, {}, false},
      {"btnVenTransProd", "frmvenVendasComanda", Abre::Nova, Modo::Modal, "T", false},
      {"btnVenEntregas", "frmvenEntregas", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVenEntregas", "frmvenRelEntrega", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVendaPeriodo", "frmvenRelPeriodo", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVendaPos", "frmvenRelPos", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVendaVend", "frmvenRelVendedor", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVendaPagto", "frmvenRelPagto", Abre::Unica, Modo::Modeless, {}, false},
      {"btnrelvenCidade", "frmvenRelCidade", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVendaSemestrais", "frmvenRelSemestrais", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVendaNatOp", "frmvenRelVendaNatOp", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelClientesNatOp", "frmvenRelClientesNatOp", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelProdMargem", "frmvenRelProdMargem", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelManutPer", "frmvenRelManut", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelManutVend", "frmvenRelManutVend", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelPedidoCancel", "frmvenRelPedidoCancel", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelNFCancel", "frmvenRelNFCancel", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVenProdNtop", "frmvenRelProdPeriodoNtop", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVenProdPer", "frmvenRelProdPeriodo", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVenProdPerCusto", "frmvenRelProdPeriodoCusto", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVenProdCli", "frmvenRelProdutos", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVenProdVen", "frmvenRelProdVendedor", Abre::Unica, Modo::Modeless, {}, false},
      {"btnrelvenprodCidade", "frmvenRelProdcidade", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelVenProdVei", "frmvenRelProdVeiculo", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelClienInat", "frmvenRelClienInat", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelMovComisVend", "frmvenRelComisVend", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelMovComisVendReal", "frmvenRelComisVendReal", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelMovComisProd", "frmvenRelComisProd", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelMovComis", "frmvenRelComisPer", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelCurvaABCMes", "frmvenRelAbcMes", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelCurvaAbcGeral", "frmvenRelAbcGeral", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelCurvaAbcGeralVend", "frmvenRelAbcGeralVend", Abre::Unica, Modo::Modeless, {}, false},
      {"btnRelCurvaAbcGeralProd", "frmvenRelAbcGeralProd", Abre::Unica, Modo::Modeless, {}, false},
      {"btnVenRelDeptoCla", "frmvenRelDeptoCla", Abre::Unica, Modo::Modeless, {}, false},
      {"btnVenRelDescVenda", "frmvenRelDescVenda", Abre::Unica, Modo::Modeless, {}, false},
      {"btnJanelasCascata", {}, Abre::Cascata, Modo::Modeless, {}, false},
      {"btnJanelasFechar", {}, Abre::FechaTodas, Modo::Modeless, {}, false},
  };
  return t;
}

QString CaptionVenda(const QString& f) {
  const QString titulo = [](const QString& padrao) {
    return settings::GetSetting(QStringLiteral("Rezeza"), QString::number(intEmpresa), QStringLiteral("titulo"), padrao);
  }(f == QLatin1String("btnVenComCF") ? QStringLiteral("Venda - Cupom Fiscal")
                                      : QStringLiteral("Venda - Nota Fiscal Manual"));
  if (f == QLatin1String("btnVenVenCF")) return QStringLiteral("Venda - Cupom Fiscal");
  if (f == QLatin1String("btnVenVenPed")) return QStringLiteral("Venda - Nota Fiscal Manual");
  if (f == QLatin1String("btnVenComCF")) return QStringLiteral("Venda - Cupom Fiscal -> ") + titulo;
  if (f == QLatin1String("btnVenComPed")) return QStringLiteral("Venda - Nota Fiscal Manual -> ") + titulo;
  if (f == QLatin1String("btnVenTransProd")) return QStringLiteral("Venda - Transferência de Produtos -> ") + titulo;
  return {};
}

bool AtualizacaoFeita() {
  strSql = "select * from log_atualizacao where data = ?";
  if (!abretabela(adoRSAux7, strSql, cnnBanco, 1, {ui::clock().today()})) return false;
  QString falta;
  if (adoRSAux7.Eof())
    falta = QStringLiteral("É necessário fazer a atualização das empresas conveniadas e regras de vendas.");
  else if (NuloTexto(adoRSAux7.value("atualizou_conveniadas")) == QLatin1String("N"))
    falta = QStringLiteral("É necessário fazer a atualização das empresas conveniadas.");
  else if (NuloTexto(adoRSAux7.value("atualizou_regras")) == QLatin1String("N"))
    falta = QStringLiteral("É necessário fazer a atualização das regras de vendas.");
  if (falta.isEmpty()) return true;
  ui::MsgBox(falta, ui::Information);
  return false;
}

namespace {

// A named control of the window takes a value ("text" of tdbSerieNF, "value" of tdbNF).
void defineControle(QWidget* w, const char* nome, const char* propriedade, const QVariant& valor) {
  QObject* c = w->findChild<QObject*>(QString::fromLatin1(nome));
  if (!c || !c->setProperty(propriedade, valor))
    throw vb::Error(438, QStringLiteral("O objeto não aceita esta propriedade ou método: %1.%2")
                             .arg(QString::fromLatin1(nome), QString::fromLatin1(propriedade)));
}

void abreVenda(const Linha& l) {
  if (l.checaAtualizacao && !AtualizacaoFeita()) return;
  QWidget* w = Formularios::Cria(l.janela);
  if (!w) return;  // the sale screen is not built yet
  objFormAtivo = w;
  try {
    w->setWindowTitle(CaptionVenda(l.ferramenta));
    w->setProperty("Cupom_NF", l.modoVenda);
    if (l.modoVenda == QLatin1String("P") || l.modoVenda == QLatin1String("T")) {
      const QString serie = Param::LeParametro(Param::SerieNotaFiscalManual);
      defineControle(w, "tdbSerieNF", "text", serie);
      const QString ultimo = Param::LeParametro(Param::UltimaNotaDaSerie(serie.trimmed(), intEmpresa), true);
      bool ok = false;
      const qlonglong n = ultimo.trimmed().toLongLong(&ok);
      if (!ok) throw vb::Error(vb::ErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
      defineControle(w, "tdbNF", "value", n + 1);
    }
  } catch (...) {
    // The number could not be formed: the window is not shown and does not stay loaded.
    Formularios::Descarrega(w);
    throw;
  }
  if (l.modo == Modo::Modal) Formularios::MostraModal(w);
  else Formularios::MostraModeless(w);
}

}  // namespace

}  // namespace Vendas

void ExecutaBotaoVendas(const QString& f) {
  using namespace Vendas;
  ui::screen().setMousePointer(ui::vbHourglass);
  ExecutaBotaoGeral(f);
  for (const Linha& l : Tabela()) {
    if (l.ferramenta != f) continue;
    switch (l.abre) {
      case Abre::Unica: Despacho::AbreUnica(l.janela, l.modo); break;
      case Abre::Nova: abreVenda(l); break;
      case Abre::Cascata: Despacho::Cascata(); break;
      case Abre::FechaTodas: Despacho::FechaTodas(); break;
    }
    break;
  }
  Despacho::TrazParaFrente(f);
}
