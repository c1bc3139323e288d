-- The registers searched by name without a search copy of their own compare the folded name
-- (vesk_texto_busca, 0110_busca_sem_acentos_gatilhos) with the folded text typed: indexes of
-- trigrams over that expression serve their contains searches (the catalogue's products, the
-- cities, the doctors).
do $$
declare
  esquema text;
begin
  select n.nspname into esquema from pg_extension e join pg_namespace n on n.oid = e.extnamespace
   where e.extname = 'pg_trgm';
  if esquema is not null then
    execute format('create index produtos_abcfarma_descr_busca_trgm on produtos_abcfarma using gin (vesk_texto_busca(prod_descr) %I.gin_trgm_ops)', esquema);
    execute format('create index cidades_nome_busca_trgm on cidades using gin (vesk_texto_busca(cid_nome) %I.gin_trgm_ops)', esquema);
    execute format('create index medicos_nome_busca_trgm on medicos using gin (vesk_texto_busca(med_nome) %I.gin_trgm_ops)', esquema);
  end if;
end $$;
