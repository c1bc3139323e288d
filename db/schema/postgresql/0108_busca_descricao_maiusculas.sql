-- The order-slip sale compares the upper-cased description with the typed text: a trigram
-- index of that expression serves it as the one of the description serves the other windows
-- (where pg_trgm could not be made, the comparison works as before, without the index).
do $$
declare
  esquema text;
begin
  select n.nspname into esquema from pg_extension e join pg_namespace n on n.oid = e.extnamespace
   where e.extname = 'pg_trgm';
  if esquema is not null then
    execute format('create index produtos_descr_maiusculas_trgm on produtos using gin (upper(prod_descr) %I.gin_trgm_ops)', esquema);
  end if;
end $$;
