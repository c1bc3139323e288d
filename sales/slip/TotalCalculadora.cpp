#include "sales/slip/TotalCalculadora.h"

#include "platform/settings/Settings.h"

namespace {
void salvaTotalCalculadora(int empresa, const QString& valor) {
  settings::SaveSetting(QStringLiteral("CalcTrevalo"), QStringLiteral("frmCalculoTotal"), QString::number(empresa), valor);
}
}  // namespace

TotalCalculadora::TotalCalculadora() { pool_.setMaxThreadCount(1); }

TotalCalculadora::~TotalCalculadora() { aguarda(); }

void TotalCalculadora::grava(int empresa, const QString& valor) {
  std::lock_guard trava(m_);
  pendente_ = std::make_pair(empresa, valor);
  if (ativo_) return;
  ativo_ = true;
  pool_.start([this] { escreve(); });
}

void TotalCalculadora::escreve() {
  for (;;) {
    std::pair<int, QString> v;
    {
      std::lock_guard trava(m_);
      if (!pendente_) {
        ativo_ = false;
        return;
      }
      v = std::move(*pendente_);
      pendente_.reset();
    }
    salvaTotalCalculadora(v.first, v.second);
  }
}

void TotalCalculadora::gravaJa(int empresa, const QString& valor) {
  {
    std::lock_guard trava(m_);
    pendente_.reset();
  }
  pool_.waitForDone();
  salvaTotalCalculadora(empresa, valor);
}

void TotalCalculadora::aguarda() { pool_.waitForDone(); }
