-- The laboratory programme's NSUs are kept as the replies give them, twelve digits with their
-- leading zeros; rows written earlier held the number without them and get them back. A
-- cancellation already held in both forms keeps the twelve-digit row and its older twin stays.
update novartis_pre set nsu_adm = substr('000000000000' || nsu_adm, length(nsu_adm) + 1)
  where nsu_adm <> '' and length(nsu_adm) < 12 and trim(nsu_adm, '0123456789') = '';
update novartis_efetivado set nsu_adm = substr('000000000000' || nsu_adm, length(nsu_adm) + 1)
  where nsu_adm <> '' and length(nsu_adm) < 12 and trim(nsu_adm, '0123456789') = '';
update novartis_efetivado_itens set nsu_adm = substr('000000000000' || nsu_adm, length(nsu_adm) + 1)
  where nsu_adm <> '' and length(nsu_adm) < 12 and trim(nsu_adm, '0123456789') = '';
update novartis_beneficio set nsu_adm = substr('000000000000' || nsu_adm, length(nsu_adm) + 1)
  where nsu_adm <> '' and length(nsu_adm) < 12 and trim(nsu_adm, '0123456789') = '';
update novartis_cancelamento
  set nsu_adm_vend = case when nsu_adm_vend <> '' and length(nsu_adm_vend) < 12 and trim(nsu_adm_vend, '0123456789') = ''
                          then substr('000000000000' || nsu_adm_vend, length(nsu_adm_vend) + 1) else nsu_adm_vend end,
      nsu_adm_canc = case when nsu_adm_canc <> '' and length(nsu_adm_canc) < 12 and trim(nsu_adm_canc, '0123456789') = ''
                          then substr('000000000000' || nsu_adm_canc, length(nsu_adm_canc) + 1) else nsu_adm_canc end
  where ((nsu_adm_vend <> '' and length(nsu_adm_vend) < 12 and trim(nsu_adm_vend, '0123456789') = '')
         or (nsu_adm_canc <> '' and length(nsu_adm_canc) < 12 and trim(nsu_adm_canc, '0123456789') = ''))
    and not exists (
      select 1 from novartis_cancelamento o
      where o.id <> novartis_cancelamento.id
        and o.nsu_adm_vend = case when novartis_cancelamento.nsu_adm_vend <> '' and length(novartis_cancelamento.nsu_adm_vend) < 12
                                       and trim(novartis_cancelamento.nsu_adm_vend, '0123456789') = ''
                                  then substr('000000000000' || novartis_cancelamento.nsu_adm_vend, length(novartis_cancelamento.nsu_adm_vend) + 1)
                                  else novartis_cancelamento.nsu_adm_vend end
        and o.nsu_adm_canc = case when novartis_cancelamento.nsu_adm_canc <> '' and length(novartis_cancelamento.nsu_adm_canc) < 12
                                       and trim(novartis_cancelamento.nsu_adm_canc, '0123456789') = ''
                                  then substr('000000000000' || novartis_cancelamento.nsu_adm_canc, length(novartis_cancelamento.nsu_adm_canc) + 1)
                                  else novartis_cancelamento.nsu_adm_canc end);
